// crt-consumer-composite: a domestic set fed through its composite input.
// Luma and chroma share one channel: luma loses its finest detail, chroma
// smears along the line, lags behind luma and bleeds into the next line.

//! param composite_strength
//! param composite_sharp
//! param composite_chroma
//! param composite_chroma_delay
//! param composite_chroma_gain
//! param composite_chroma_vertical

struct PushConstants
{
    float params[15];
    uint frameCount;
    int frameDirection;
    uint hdrOutputActive;
};

[[vk::push_constant]] ConstantBuffer<PushConstants> pc;
[[vk::binding(0, 0)]] Sampler2D Source;

static const float3x3 kToYiq = float3x3(0.299, 0.587, 0.114, 0.596, -0.274, -0.322, 0.211, -0.523, 0.312);
static const float3x3 kToRgb = float3x3(1.0, 0.956, 0.621, 1.0, -0.272, -0.647, 1.0, -1.106, 1.703);

[shader("fragment")]
float4 fragmentMain(float2 uv : TEXCOORD0) : SV_Target
{
    // slots: 0 composite_chroma, 1 composite_chroma_delay, 2 composite_chroma_gain,
    //        3 composite_chroma_vertical, 4 composite_sharp, 5 composite_strength
    uint w, h;
    Source.GetDimensions(w, h);
    float lumaSigma = lerp(1.5, 0.1, saturate(pc.params[4])) / 256.0;
    float chromaSigma = pc.params[0] / 256.0;
    float delay = pc.params[1] / 256.0;

    float y = 0.0, wy = 0.0;
    float2 iq = 0.0;
    float wc = 0.0;
    for (int k = -6; k <= 6; ++k)
    {
        float t = float(k) / 3.0;
        float g = exp(-0.5 * t * t);
        y += g * mul(kToYiq, Source.SampleLevel(uv + float2(t * lumaSigma, 0.0), 0.0).rgb).x;
        wy += g;
        float2 cuv = uv + float2(t * chromaSigma - delay, 0.0);
        float2 here = mul(kToYiq, Source.SampleLevel(cuv, 0.0).rgb).yz;
        float2 above = mul(kToYiq, Source.SampleLevel(cuv - float2(0.0, 1.0 / float(h)), 0.0).rgb).yz;
        iq += g * lerp(here, above, pc.params[3]);
        wc += g;
    }
    float3 yiq = float3(y / wy, pc.params[2] * iq / wc);
    float3 composite = mul(kToRgb, yiq);

    float3 clean = Source.Sample(uv).rgb;
    return float4(lerp(clean, max(composite, 0.0), saturate(pc.params[5])), 1.0);
}
