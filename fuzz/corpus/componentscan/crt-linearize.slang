// crt-linearize: decodes the incoming signal into linear light as the tube's
// phosphors would emit it, stretched onto a 4096-wide working raster.

//! param crt_gamma_out
//! param color_saturation
//! param phosphor_gamut
//! param color_temperature
//! param desaturate
//! param mono_warmth

struct PushConstants
{
    float params[15];
    uint frameCount;
    int frameDirection;
    uint hdrOutputActive;
};

[[vk::push_constant]] ConstantBuffer<PushConstants> pc;
[[vk::binding(0, 0)]] Sampler2D Source;

// Phosphor primaries re-expressed in Rec.709 (rows sum to one, so white stays put).
static const float3x3 kSmpteC = float3x3(0.939, 0.050, 0.011, 0.018, 0.966, 0.016, -0.002, -0.004, 1.006);
static const float3x3 kEbu    = float3x3(1.000, 0.000, 0.000, 0.022, 0.978, 0.000, 0.000, 0.000, 1.000);
static const float3x3 kG90f   = float3x3(1.068, -0.055, -0.013, -0.021, 1.039, -0.018, -0.003, -0.029, 1.032);

[shader("fragment")]
float4 fragmentMain(float2 uv : TEXCOORD0) : SV_Target
{
    // slots: 0 color_saturation, 1 color_temperature, 2 crt_gamma_out,
    //        3 desaturate, 4 mono_warmth, 5 phosphor_gamut
    float3 rgb = pow(max(Source.Sample(uv).rgb, 0.0), pc.params[2]);

    int gamut = int(pc.params[5] + 0.5);
    if (gamut == 1) rgb = mul(kSmpteC, rgb);
    else if (gamut == 2) rgb = mul(kEbu, rgb);
    else if (gamut == 3) rgb = mul(kG90f, rgb);

    // 0 leaves D65, 1 pushes the white point towards a cool D93 tube.
    float3 d93 = float3(0.88, 0.97, 1.15);
    rgb *= lerp(float3(1.0, 1.0, 1.0), d93, pc.params[1]);

    float luma = dot(rgb, float3(0.2126, 0.7152, 0.0722));
    rgb = max(lerp(float3(luma), rgb, pc.params[0]), 0.0);

    // Monochrome tubes: a single phosphor, from cold blue-white to paper white.
    float3 monoTint = lerp(float3(0.92, 0.98, 1.08), float3(1.08, 1.0, 0.86), pc.params[4]);
    rgb = lerp(rgb, luma * monoTint, saturate(pc.params[3]));

    return float4(rgb, 1.0);
}
