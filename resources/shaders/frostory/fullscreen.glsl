// The full-screen triangle of the effect shaders, from gl_VertexID, and its
// texture coordinate v_Uv over the screen. A shader may define FULLSCREEN_VERTEX as
// more work for the vertices: what is the same at every pixel, worked out three times
// instead of at each one.
VARYING vec2 v_Uv;

#ifdef VERTEX
void main() {
    vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2));
    v_Uv = p;
    gl_Position = vec4(p * 2.0 - 1.0, 0.0, 1.0);
#ifdef FULLSCREEN_VERTEX
    FULLSCREEN_VERTEX;
#endif
}
#endif
