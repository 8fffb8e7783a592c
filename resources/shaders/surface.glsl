// The base look and the surface options that lit and flat materials share.
// The options are read by the renderer as render state as well as here.

uniform vec4 _BaseColor;     // Color 1 1 1 1
uniform sampler2D _BaseMap;  // Texture white
uniform vec4 _BaseMap_ST;    // Vector 1 1 0 0
uniform float _Surface;      // Float 0
uniform float _Blend;        // Float 0
uniform float _AlphaClip;    // Float 0
uniform float _Cutoff;       // Float 0.5
uniform float _SrcBlend;     // Float 1
uniform float _DstBlend;     // Float 0
uniform float _ZWrite;       // Float 1
uniform float _ZTest;        // Float 3
uniform float _Cull;         // Float 2
