// scalefx-pass2: settles each corner. When both diagonals connect the corner
// is a flat area or a checkerboard and nothing is cut; otherwise the winning
// diagonal is kept only if the pixels it separates really differ.
// Output r: cut along "\", g: cut along "/".

//! input scalefx_metric

struct PushConstants
{
    float params[15];
    uint frameCount;
    int frameDirection;
    uint hdrOutputActive;
};

[[vk::push_constant]] ConstantBuffer<PushConstants> pc;
// binding 0: corner strengths, binding 1: the distance metric.
[[vk::binding(0, 0)]] Sampler2D Source;
[[vk::binding(1, 0)]] Sampler2D Metric;

[shader("fragment")]
float4 fragmentMain(float2 uv : TEXCOORD0) : SV_Target
{
    uint w, h;
    Source.GetDimensions(w, h);
    int2 size = int2(int(w), int(h));
    int2 p = int2(floor(uv * float2(size)));

    float2 s = Source.Load(int3(p, 0)).rg;
    float4 m = Metric.Load(int3(p, 0));
    float4 mRight = Metric.Load(int3(min(p + int2(1, 0), size - 1), 0));

    // A "\" join separates the right neighbour from the pixel below, and the
    // other way round; a cut is pointless where those two look alike.
    float crossBack = max(m.r, m.g);
    float crossForward = max(m.r, mRight.g);

    float back = (s.x > s.y && crossBack > 0.1) ? s.x : 0.0;
    float forward = (s.y > s.x && crossForward > 0.1) ? s.y : 0.0;
    return float4(back, forward, 0.0, 1.0);
}
