// The full-screen triangle of the effect shaders, from gl_VertexID, and its
// texture coordinate v_Uv over the screen.
VARYING vec2 v_Uv;

#ifdef VERTEX
void main() {
    vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2));
    v_Uv = p;
    gl_Position = vec4(p * 2.0 - 1.0, 0.0, 1.0);
}
#endif
