// stock: plain pass-through. Used on its own as the unprocessed picture, and
// as the first pass of the edge smoother, which keeps its output by name.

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
    float4 colour = Source.Sample(uv);
    // Sources with no meaningful alpha are shown opaque.
    return float4(colour.rgb, 1.0);
}
