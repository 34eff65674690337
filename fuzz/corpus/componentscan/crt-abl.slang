// crt-abl: the automatic beam limiter. Reduces the 8x8 current grid to one
// texel holding the gain the tube's supply allows for this frame.

//! param abl_strength
//! param abl_current_limit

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
    // slots: 0 abl_current_limit, 1 abl_strength
    float budget = max(pc.params[0], 0.05);
    float strength = saturate(pc.params[1]);

    float current = 0.0;
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x)
            current += Source.Load(int3(x, y, 0)).a;
    // Full white on all three guns reads as 3.0 per texel.
    current /= 64.0 * 3.0;

    // Over budget the supply sags and the picture dims in proportion.
    float limited = current > budget ? budget / current : 1.0;
    float gain = lerp(1.0, limited, strength);

    return float4(gain, gain, gain, current);
}
