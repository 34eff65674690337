// authentic-gbc: colours of the Game Boy Color's reflective screen. Without a
// backlight the darkest shade is the grey of the reflector behind the
// crystal, and the panel's colours are dull and slightly shifted.

//! param GBC_BACKING
//! param LCD_COLOR_PROFILE

struct PushConstants
{
    float params[15];
    uint frameCount;
    int frameDirection;
    uint hdrOutputActive;
};

[[vk::push_constant]] ConstantBuffer<PushConstants> pc;
[[vk::binding(0, 0)]] Sampler2D Source;

static const float3x3 kGbcMix = float3x3(0.82, 0.24, -0.06, 0.12, 0.68, 0.20, 0.14, 0.18, 0.68);

[shader("fragment")]
float4 fragmentMain(float2 uv : TEXCOORD0) : SV_Target
{
    float3 rgb = Source.Sample(uv).rgb;

    // slots: 0 GBC_BACKING, 1 LCD_COLOR_PROFILE
    if (pc.params[1] > 0.5)
        rgb = pow(max(mul(kGbcMix, pow(rgb, 2.2)), 0.0), 1.0 / 2.2);

    // The reflector sets the black level and tints it a warm grey.
    float3 backing = float3(0.20, 0.20, 0.17) * pc.params[0];
    rgb = backing + rgb * (1.0 - backing);
    return float4(rgb, 1.0);
}
