// The body of the line and particle shaders: vertex color times "_MainTex"
// (with its tiling) times "_Color", alpha blended, no depth write, both sides.

uniform vec4 _Color;         // Color 1 1 1 1
uniform sampler2D _MainTex;  // Texture white
uniform vec4 _MainTex_ST;    // Vector 1 1 0 0
uniform float _SrcBlend;     // Float 6
uniform float _DstBlend;     // Float 7
uniform float _ZWrite;       // Float 0
uniform float _Cull;         // Float 0

VARYING vec2 v_Uv;
VARYING vec4 v_Color;

#ifdef VERTEX
void main() {
    v_Uv = a_Uv * _MainTex_ST.xy + _MainTex_ST.zw;
    v_Color = vec4(SrgbToLinear(a_Color.rgb), a_Color.a);
    gl_Position = u_ViewProj * (ModelMatrix() * vec4(a_Position, 1.0));
}
#endif

#ifdef FRAGMENT
out vec4 fragColor;
void main() {
    vec4 tex = texture(_MainTex, v_Uv);
    vec4 c = vec4(_Color.rgb * SrgbToLinear(tex.rgb) * v_Color.rgb, _Color.a * tex.a * v_Color.a);
    fragColor = vec4(LinearToSrgb(c.rgb), c.a);
}
#endif
