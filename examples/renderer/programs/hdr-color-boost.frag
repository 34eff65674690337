#version 450
// The renderer's stand-in for the application's HDR colour boost pass, which
// ends every preset. The renderer draws SDR output, with the HDR flag 0 in
// every pass, and with the flag 0 the boost leaves the picture as it is, so
// the stand-in copies its input to the viewport.

layout(set = 0, binding = 0) uniform sampler2D Source;

layout(location = 0) in vec2 vTexCoord;
layout(location = 0) out vec4 FragColor;

void main()
{
    FragColor = texture(Source, vTexCoord);
}
