// scalefx-pass3: gathers, for each pixel, the cuts at its four corners.
// A corner is cut when the diagonal there leaves this pixel outside the join.
// With smooth corners off, a pixel cut at two neighbouring corners (the tip
// of a right angle) keeps its square shape.
// Output: r top-left, g top-right, b bottom-right, a bottom-left.

//! input scalefx_metric
//! param SFX_SCN

struct PushConstants
{
    float params[15];
    uint frameCount;
    int frameDirection;
    uint hdrOutputActive;
};

[[vk::push_constant]] ConstantBuffer<PushConstants> pc;
// binding 0: settled corners, binding 1: the distance metric.
[[vk::binding(0, 0)]] Sampler2D Source;
[[vk::binding(1, 0)]] Sampler2D Metric;

[shader("fragment")]
float4 fragmentMain(float2 uv : TEXCOORD0) : SV_Target
{
    uint w, h;
    Source.GetDimensions(w, h);
    int2 size = int2(int(w), int(h));
    int2 p = int2(floor(uv * float2(size)));
    int2 lo = max(p - 1, int2(0));

    // Each corner is stored at the pixel whose bottom-right it is.
    float2 tl = Source.Load(int3(lo, 0)).rg;
    float2 tr = Source.Load(int3(int2(p.x, lo.y), 0)).rg;
    float2 br = Source.Load(int3(p, 0)).rg;
    float2 bl = Source.Load(int3(int2(lo.x, p.y), 0)).rg;

    // A "/" join cuts off this pixel's top-left and bottom-right corners,
    // a "\" join its top-right and bottom-left ones.
    float4 cut = float4(tl.y, tr.x, br.y, bl.x);

    // slot 0: SFX_SCN
    if (pc.params[0] < 0.5)
    {
        float sharpTip = step(1.5, dot(step(0.5, cut), float4(1.0)));
        cut *= 1.0 - sharpTip;
    }
    // Leave pixels alone that differ from nothing around them.
    float4 m = Metric.Load(int3(p, 0));
    return (max(m.r, m.g) > 0.0) ? cut : float4(0.0);
}
