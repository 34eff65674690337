// scalefx-pass0: colour distances between each pixel and four of its
// neighbours, the metric every later step of the edge smoother works from.
//   r: right   g: below   b: below-right   a: below-left

struct PushConstants
{
    float params[15];
    uint frameCount;
    int frameDirection;
    uint hdrOutputActive;
};

[[vk::push_constant]] ConstantBuffer<PushConstants> pc;
[[vk::binding(0, 0)]] Sampler2D Source;

float3 texel(int2 p, int2 size)
{
    return Source.Load(int3(clamp(p, int2(0), size - 1), 0)).rgb;
}

// Luma-weighted distance, so that hue changes of equal brightness still count.
float colourDistance(float3 a, float3 b)
{
    float3 d = a - b;
    float luma = dot(d, float3(0.299, 0.587, 0.114));
    return saturate(sqrt(luma * luma * 2.0 + dot(d, d) * 0.5) / 1.2);
}

[shader("fragment")]
float4 fragmentMain(float2 uv : TEXCOORD0) : SV_Target
{
    uint w, h;
    Source.GetDimensions(w, h);
    int2 size = int2(int(w), int(h));
    int2 p = int2(floor(uv * float2(size)));

    float3 c = texel(p, size);
    return float4(colourDistance(c, texel(p + int2(1, 0), size)),
                  colourDistance(c, texel(p + int2(0, 1), size)),
                  colourDistance(c, texel(p + int2(1, 1), size)),
                  colourDistance(c, texel(p + int2(-1, 1), size)));
}
