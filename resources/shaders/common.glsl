// Shared by every shader: the vertex layout meshes upload, the values the
// renderer sets each camera, and color conversions. Authored colors and
// pictures are sRGB; lighting happens in linear light; output is sRGB again.
#ifdef VERTEX
layout(location = 0) in vec3 a_Position;
layout(location = 1) in vec3 a_Normal;
layout(location = 2) in vec2 a_Uv;
layout(location = 3) in vec4 a_Color;
layout(location = 4) in vec4 a_Model0;
layout(location = 5) in vec4 a_Model1;
layout(location = 6) in vec4 a_Model2;
layout(location = 7) in vec4 a_Model3;
layout(location = 8) in vec4 a_Instance0;  // the shader's first instanced property
layout(location = 9) in vec4 a_Instance1;  // its second
layout(location = 10) in vec4 a_Instance2;  // its third
#define VARYING out
mat4 ModelMatrix() { return mat4(a_Model0, a_Model1, a_Model2, a_Model3); }
#else
#define VARYING in
#endif

uniform mat4 u_ViewProj;
uniform vec3 u_CameraPos;

vec3 SrgbToLinear(vec3 c) {
    return mix(c / 12.92, pow((c + 0.055) / 1.055, vec3(2.4)), step(vec3(0.04045), c));
}
vec3 LinearToSrgb(vec3 c) {
    c = clamp(c, 0.0, 1.0);
    return mix(c * 12.92, 1.055 * pow(c, vec3(1.0 / 2.4)) - 0.055, step(vec3(0.0031308), c));
}
// The sRGB curve by three square roots in place of a power: within half a step of eight bits of
// the exact curve, at a fraction of its cost on a software rasteriser, where a lit pixel's
// powers are most of its time.
vec3 LinearToSrgbQuick(vec3 c) {
    c = clamp(c, 0.0, 1.0);
    vec3 s1 = sqrt(c);
    vec3 s2 = sqrt(s1);
    vec3 curve = 0.585122381 * s1 + 0.783140355 * s2 - 0.368262736 * sqrt(s2);
    return mix(c * 12.92, curve, step(vec3(0.0031308), c));
}
