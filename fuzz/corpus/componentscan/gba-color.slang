// gba-color: the colour of the original GBA's unlit panel. Its response is
// darker and flatter than an sRGB display, with neighbouring primaries
// leaking into each other. Profile 0 shows the game's colours as authored.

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

// Rows: how much of each game channel reaches each panel channel.
static const float3x3 kPanelMix = float3x3(0.80, 0.14, 0.06, 0.10, 0.72, 0.18, 0.12, 0.16, 0.72);

[shader("fragment")]
float4 fragmentMain(float2 uv : TEXCOORD0) : SV_Target
{
    float3 rgb = Source.Sample(uv).rgb;

    // slot 0: LCD_COLOR_PROFILE
    if (pc.params[0] > 0.5)
    {
        // The panel is a touch darker in the mids than a 2.2 display.
        float3 lit = mul(kPanelMix, pow(rgb, 2.5)) * 0.94;
        rgb = pow(max(lit, 0.0), 1.0 / 2.2);
    }
    return float4(rgb, 1.0);
}
