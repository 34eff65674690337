// scalefx-pass4: paints the 3x image. Each source pixel becomes a 3x3 block;
// a corner sub-pixel that was cut takes the colour of the closer of the two
// neighbours that meet across it, the rest keep the pixel's own colour.

//! input scalefx_source

struct PushConstants
{
    float params[15];
    uint frameCount;
    int frameDirection;
    uint hdrOutputActive;
};

[[vk::push_constant]] ConstantBuffer<PushConstants> pc;
// binding 0: corner cuts at source size, binding 1: the unprocessed picture.
[[vk::binding(0, 0)]] Sampler2D Source;
[[vk::binding(1, 0)]] Sampler2D Original;

float3 pixel(int2 p, int2 size)
{
    return Original.Load(int3(clamp(p, int2(0), size - 1), 0)).rgb;
}

[shader("fragment")]
float4 fragmentMain(float2 uv : TEXCOORD0) : SV_Target
{
    uint w, h;
    Source.GetDimensions(w, h);
    int2 size = int2(int(w), int(h));
    float2 cell = uv * float2(size);
    int2 p = int2(floor(cell));
    int2 sub = min(int2(floor(fract(cell) * 3.0)), int2(2));

    float3 own = pixel(p, size);
    if (sub.x == 1 || sub.y == 1)
        return float4(own, 1.0); // edges and centre of the block

    float4 cut = Source.Load(int3(p, 0));
    int corner = sub.y == 0 ? (sub.x == 0 ? 0 : 1) : (sub.x == 2 ? 2 : 3);
    int2 dir = int2(sub.x == 0 ? -1 : 1, sub.y == 0 ? -1 : 1);
    if (cut[corner] < 0.5)
        return float4(own, 1.0);

    float3 side = pixel(p + int2(dir.x, 0), size);
    float3 vertical = pixel(p + int2(0, dir.y), size);
    float3 d1 = side - own, d2 = vertical - own;
    return float4(dot(d1, d1) < dot(d2, d2) ? side : vertical, 1.0);
}
