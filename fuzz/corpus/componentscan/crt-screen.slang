// crt-screen: the face of the tube. Multiplies the beam image by the shadow
// mask, adds the glass glow (halation and bloom), rounds the corners and
// darkens the edges. With HDR output the highlights may rise above
// reference white, less so the more current the frame draws.

//! input CRT_SCANLINE
//! input CRT_HALATION
//! input CRT_BLOOM
//! input CRT_PHOSPHOR_TILE
//! input CRT_ABL
//! param barrel_distortion
//! param corner_radius
//! param vignette_strength
//! param overscan
//! param mask_pitch
//! param mask_strength
//! param hdr_peak
//! param mask_hdr_ready

struct PushConstants
{
    float params[15];
    uint frameCount;
    int frameDirection;
    uint hdrOutputActive;
};

[[vk::push_constant]] ConstantBuffer<PushConstants> pc;
// The mask tile is also the previous pass, so it takes binding 0.
[[vk::binding(0, 0)]] Sampler2D MaskTile;
[[vk::binding(1, 0)]] Sampler2D Beam;
[[vk::binding(2, 0)]] Sampler2D Halation;
[[vk::binding(3, 0)]] Sampler2D Bloom;
[[vk::binding(4, 0)]] Sampler2D Abl;

[shader("fragment")]
float4 fragmentMain(float2 uv : TEXCOORD0) : SV_Target
{
    // slots: 0 barrel_distortion, 1 corner_radius, 2 hdr_peak, 3 mask_pitch,
    //        4 mask_strength, 5 overscan, 6 vignette_strength
    uint w, h;
    Beam.GetDimensions(w, h);
    float2 c = uv * 2.0 - 1.0;
    c *= (1.0 + pc.params[0] * dot(c, c)) * (1.0 - pc.params[5]);

    // The tile holds four periods; the pitch is given for a 960-line display.
    float pitch = max(pc.params[3], 0.5) * float(h) / 960.0;
    float2 maskUv = (c * 0.5 + 0.5) * float2(float(w), float(h)) / (4.0 * pitch);
    float3 mask = MaskTile.Sample(maskUv).rgb;
    float3 maskGain = lerp(float3(1.0), mask * 3.0, pc.params[4]);

    float3 rgb = Beam.Sample(uv).rgb * maskGain + Halation.Sample(uv).rgb + Bloom.Sample(uv).rgb;

    float radius = 2.0 * pc.params[1];
    float2 corner = max(abs(c) - (1.0 - radius), 0.0);
    float edge = 1.0 - smoothstep(radius - 0.004, radius + 0.004, length(corner));
    float vignette = 1.0 - pc.params[6] * dot(c, c) * 0.5;
    rgb *= edge * saturate(vignette);

    if (pc.hdrOutputActive != 0u)
    {
        // Automatic peak: a small bright window may reach 4x reference white.
        float current = Abl.Load(int3(0, 0, 0)).a;
        float peak = pc.params[2] > 0.0 ? pc.params[2] : lerp(4.0, 1.5, saturate(current));
        rgb = min(rgb * (1.0 + (peak - 1.0) * saturate(rgb)), float3(peak));
    }
    else
    {
        rgb = saturate(rgb);
    }
    return float4(rgb, 1.0);
}
