// The header's float literals are formatted by hand where no exponent is
// needed, and must read exactly as QString::number(v, 'g', 9) followed by
// ".0" when it shows neither a point nor an exponent, and by "f". Each row is
// one fixed, deterministic family of values spread over the whole float range,
// compared with what Qt writes.
#include "ManifestWriter.h"

#include <QTest>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <vector>

namespace {

using Bits = std::uint32_t;

constexpr Bits kSignBit = 0x80000000u;
constexpr Bits kExponentBits = 0x7f800000u;

float floatFromBits(Bits bits)
{
    float value = 0.0f;
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

Bits bitsOf(float value)
{
    Bits bits = 0;
    std::memcpy(&bits, &value, sizeof bits);
    return bits;
}

bool isFiniteBits(Bits bits)
{
    return (bits & kExponentBits) != kExponentBits;
}

// The literal as the header writes it when Qt formats the value.
QString qtLiteral(float value)
{
    QString text = QString::number(static_cast<double>(value), 'g', 9);
    if (!text.contains(QLatin1Char('.')) && !text.contains(QLatin1Char('e')) && !text.contains(QLatin1Char('E')))
        text += QLatin1String(".0");
    return text + QLatin1Char('f');
}

// Both signs of every finite pattern within count steps of the value's own,
// the value included.
void addNeighbours(std::vector<Bits> &bits, float value, int count)
{
    const Bits centre = bitsOf(std::fabs(value));
    for (int step = -count; step <= count; ++step) {
        const std::int64_t candidate = std::int64_t(centre) + step;
        if (candidate < 0 || candidate >= std::int64_t(kExponentBits))
            continue;
        bits.push_back(Bits(candidate));
        bits.push_back(Bits(candidate) | kSignBit);
    }
}

// Every bit pattern that is a multiple of an odd step, over both signs; an odd
// step reaches every exponent and every residue of the low mantissa bits.
std::vector<Bits> strideOverAllPatterns()
{
    constexpr Bits kStep = 2047;
    std::vector<Bits> bits;
    for (std::uint64_t pattern = 0; pattern <= 0xffffffffu; pattern += kStep) {
        if (isFiniteBits(Bits(pattern)))
            bits.push_back(Bits(pattern));
    }
    return bits;
}

// A float m / 2^k (m odd, below 2^24) is an exact tie at nine significant
// digits when m * 5^k has ten digits: its tenth significant digit is then the
// final 5. Such ties exist for k from 3 to 14 only, all between 6.1e-5 and
// 2.1e6. Every one with k from firstK to lastK whose index in the walk is a
// multiple of stride is taken, alternately positive and negative.
std::vector<Bits> exactTies(int firstK, int lastK, int stride)
{
    std::vector<Bits> bits;
    std::uint64_t index = 0;
    for (int k = firstK; k <= lastK; ++k) {
        std::uint64_t powerOfFive = 1;
        for (int i = 0; i < k; ++i)
            powerOfFive *= 5;
        const std::uint64_t firstM = (1000000000ull + powerOfFive - 1) / powerOfFive;
        const std::uint64_t endM = std::min<std::uint64_t>(1ull << 24, 10000000000ull / powerOfFive + 1);
        for (std::uint64_t m = firstM | 1; m < endM; m += 2) {
            if (m * powerOfFive >= 10000000000ull)
                break;
            if (index++ % std::uint64_t(stride) != 0)
                continue;
            const float value = std::ldexp(float(m), -k);
            bits.push_back(bitsOf(value) | (index % 2 == 0 ? kSignBit : 0u));
        }
    }
    return bits;
}

// The float nearest each power of ten from the smallest subnormal's decade to
// the largest float's, where the digits carry into a new decade and where 'g'
// switches between plain and exponent notation, with 64 patterns either side.
std::vector<Bits> powersOfTen()
{
    std::vector<Bits> bits;
    for (int exponent = -45; exponent <= 38; ++exponent)
        addNeighbours(bits, std::strtof(qPrintable(QStringLiteral("1e%1").arg(exponent)), nullptr), 64);
    return bits;
}

// Every power of two a float holds, subnormal ones included, with 4 patterns
// either side: the mantissa is all zeros or all ones there.
std::vector<Bits> powersOfTwo()
{
    std::vector<Bits> bits;
    for (int exponent = -149; exponent <= 127; ++exponent)
        addNeighbours(bits, std::ldexp(1.0f, exponent), 4);
    return bits;
}

// The lowest and highest 10000 subnormals and the lowest and highest 10000
// normal floats, both signs.
std::vector<Bits> rangeEnds()
{
    std::vector<Bits> bits;
    const Bits lowestNormal = bitsOf(std::numeric_limits<float>::min());
    const Bits highest = bitsOf(std::numeric_limits<float>::max());
    for (Bits offset = 0; offset < 10000; ++offset) {
        for (const Bits pattern : {offset, lowestNormal - 1 - offset, lowestNormal + offset, highest - offset}) {
            bits.push_back(pattern);
            bits.push_back(pattern | kSignBit);
        }
    }
    return bits;
}

// Every whole number of magnitude up to 100000, and the floats nearest the
// short decimals k / 10^d (k up to 9999, d from 1 to 8) that catalogues are
// written in, both signs.
std::vector<Bits> wholeNumbersAndShortDecimals()
{
    std::vector<Bits> bits;
    for (int whole = -100000; whole <= 100000; ++whole)
        bits.push_back(bitsOf(float(whole)));
    for (int digits = 1; digits <= 8; ++digits) {
        for (int k = 1; k <= 9999; ++k) {
            const float value = std::strtof(qPrintable(QStringLiteral("%1e-%2").arg(k).arg(digits)), nullptr);
            bits.push_back(bitsOf(value));
            bits.push_back(bitsOf(value) | kSignBit);
        }
    }
    return bits;
}

enum Family { Stride, FineTies, CoarseTies, PowersOfTen, PowersOfTwo, RangeEnds, ShortDecimals };

std::vector<Bits> family(Family which)
{
    switch (which) {
    case Stride:
        return strideOverAllPatterns();
    case FineTies:
        return exactTies(5, 14, 1);
    case CoarseTies:
        return exactTies(3, 4, 13);
    case PowersOfTen:
        return powersOfTen();
    case PowersOfTwo:
        return powersOfTwo();
    case RangeEnds:
        return rangeEnds();
    case ShortDecimals:
        return wholeNumbersAndShortDecimals();
    }
    return {};
}

} // namespace

class FloatLiteralTest : public QObject {
    Q_OBJECT

private slots:
    void agreesWithQt_data();
    void agreesWithQt();
};

void FloatLiteralTest::agreesWithQt_data()
{
    QTest::addColumn<int>("family");
    QTest::addColumn<int>("size");

    // The sizes are fixed, so a family that lost its values fails here
    // instead of passing on fewer comparisons.
    QTest::newRow("every 2047th bit pattern") << int(Stride) << 2089981;
    QTest::newRow("every exact tie of 5 to 14 fraction bits") << int(FineTies) << 1800000;
    QTest::newRow("every 13th exact tie of 3 and 4 fraction bits") << int(CoarseTies) << 891432;
    QTest::newRow("powers of ten, 64 patterns either side") << int(PowersOfTen) << 21432;
    QTest::newRow("powers of two, 4 patterns either side") << int(PowersOfTwo) << 4976;
    QTest::newRow("lowest and highest subnormals and normals") << int(RangeEnds) << 80000;
    QTest::newRow("whole numbers and short decimals") << int(ShortDecimals) << 359985;
}

void FloatLiteralTest::agreesWithQt()
{
    QFETCH(int, family);
    QFETCH(int, size);

    const std::vector<Bits> bits = ::family(Family(family));
    QCOMPARE(qsizetype(bits.size()), qsizetype(size));
    QStringList mismatches;
    for (const Bits pattern : bits) {
        const float value = floatFromBits(pattern);
        const QString literal = passbake::floatLiteral(value);
        const QString expected = qtLiteral(value);
        if (literal != expected && mismatches.size() < 20) {
            mismatches.append(QStringLiteral("0x%1: %2, Qt %3")
                                  .arg(pattern, 8, 16, QLatin1Char('0'))
                                  .arg(literal, expected));
        }
    }
    QVERIFY2(mismatches.isEmpty(), qPrintable(mismatches.join(QLatin1Char('\n'))));
}

QTEST_APPLESS_MAIN(FloatLiteralTest)
#include "tst_floatliteral.moc"
