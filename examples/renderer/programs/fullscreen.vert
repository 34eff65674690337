#version 450
// The renderer's vertex program for every pass: one triangle that covers the
// whole target. The texture coordinate runs from 0 to 1 across the target,
// with (0, 0) at its first row and column, the corner a fragment program's
// uv of (0, 0) samples from its inputs.

layout(location = 0) out vec2 vTexCoord;

void main()
{
    vec2 corner = vec2(float((gl_VertexIndex << 1) & 2), float(gl_VertexIndex & 2));
    vTexCoord = corner;
    gl_Position = vec4(corner * 2.0 - 1.0, 0.0, 1.0);
}
