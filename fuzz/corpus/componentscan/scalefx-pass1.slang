// scalefx-pass1: how strongly each diagonal connects across the corner at the
// bottom right of a pixel. r: the "\" diagonal (this pixel to below-right),
// g: the "/" diagonal (right neighbour to the pixel below).

//! param SFX_CLR
//! param SFX_SAA

struct PushConstants
{
    float params[15];
    uint frameCount;
    int frameDirection;
    uint hdrOutputActive;
};

[[vk::push_constant]] ConstantBuffer<PushConstants> pc;
// binding 0: the distance metric of the previous pass.
[[vk::binding(0, 0)]] Sampler2D Source;

// slots: 0 SFX_CLR (similarity threshold), 1 SFX_SAA (soft, anti-aliased edges)
float similarity(float d)
{
    float threshold = max(pc.params[0], 0.01);
    if (pc.params[1] > 0.5)
        return saturate(1.0 - d / threshold);   // graded: blended edges still join
    return d < threshold ? 1.0 : 0.0;
}

[shader("fragment")]
float4 fragmentMain(float2 uv : TEXCOORD0) : SV_Target
{
    uint w, h;
    Source.GetDimensions(w, h);
    int2 p = int2(floor(uv * float2(float(w), float(h))));
    int2 right = min(p + int2(1, 0), int2(int(w), int(h)) - 1);

    float4 here = Source.Load(int3(p, 0));
    float4 neighbour = Source.Load(int3(right, 0));

    float back = similarity(here.b);       // "\"
    float forward = similarity(neighbour.a); // "/"
    return float4(back, forward, 0.0, 1.0);
}
