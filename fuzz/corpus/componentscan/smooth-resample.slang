// smooth-resample: brings the 3x image to the display. Within each texel the
// picture stays flat and only a narrow band at its edges is interpolated, so
// the result is crisp at any scale without uneven pixel widths.

struct PushConstants
{
    float params[15];
    uint frameCount;
    int frameDirection;
    uint hdrOutputActive;
};

[[vk::push_constant]] ConstantBuffer<PushConstants> pc;
[[vk::binding(0, 0)]] Sampler2D Source;

[shader("fragment")]
float4 fragmentMain(float2 uv : TEXCOORD0) : SV_Target
{
    uint w, h;
    Source.GetDimensions(w, h);
    float2 size = float2(float(w), float(h));

    float2 texel = uv * size - 0.5;   // texel centres on whole numbers
    float2 base = floor(texel);
    float2 f = texel - base;

    // Display pixels per texel, per axis.
    float2 scale = 1.0 / max(fwidth(texel), float2(1e-4));

    // Flat around each centre; the step to the next texel is a linear ramp
    // one display pixel wide, centred on the border between the two.
    f = saturate((f - 0.5) * scale + 0.5);

    return float4(Source.Sample((base + 0.5 + f) / size).rgb, 1.0);
}
