// Every preset of the sample tree's header drawn on lavapipe and compared
// with its golden: the SHA-256 of the final image's raw half floats, exactly.
// On a mismatch the row names the preset and writes the golden preview, the
// actual image and their difference into the build tree. Without a Vulkan
// device the test is skipped, except under CI=true.
#include "GpuDevice.h"
#include "ImageFiles.h"
#include "ManifestPresets.h"
#include "PresetRenderer.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QtTest>

#include <utility>

namespace {

// Before the rows run, initTestCase() loads the presets into m_presets and opens the device in
// m_gpu. presets_data() then makes a row per preset, and presets() renders it, checks the
// validation log and compares hashes; images are written only when the hashes differ. The device's
// message log is shared by the rows, so each empties it after drawing. presets() catches a preset
// without a golden, and everyGoldenNamesAPreset() the reverse.
const char kSpirvDir[] = PASSBAKE_RENDER_SPIRV_DIR;
const char kGoldensDir[] = PASSBAKE_RENDER_GOLDENS_DIR;
const char kMismatchDir[] = PASSBAKE_RENDER_MISMATCH_DIR;

// Only the exact text "true" counts: an unset CI or "1" reads as a local run, where a missing
// prerequisite skips instead of failing.
bool onCi()
{
    return qEnvironmentVariable("CI") == QLatin1String("true");
}

// Trimming keeps a final newline in the golden file out of the byte comparison. An unreadable file
// and a blank one both come back empty, which presets() reports as a missing golden.
QByteArray readGolden(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll().trimmed() : QByteArray();
}

int differingPixels(const QImage &expected, const QImage &actual)
{
    const QImage difference = differenceImage(expected, actual);
    int count = 0;
    for (int y = 0; y < difference.height(); ++y) {
        // The mask drops the alpha byte of pixel()'s 0xAARRGGBB, so opaque black, 0xff000000,
        // counts as no difference.
        for (int x = 0; x < difference.width(); ++x)
            count += (difference.pixel(x, y) & 0xffffffu) != 0;
    }
    return count;
}

// The three images of a mismatch, and the lines that name them.
QString reportMismatch(const QString &name, const QImage &actual, const QByteArray &actualHash,
                       const QByteArray &goldenHash)
{
    const QDir out(QString::fromUtf8(kMismatchDir));
    const QString expectedPath = out.filePath(name + QStringLiteral(".expected.png"));
    const QString actualPath = out.filePath(name + QStringLiteral(".actual.png"));
    const QString differencePath = out.filePath(name + QStringLiteral(".difference.png"));
    const QImage expected(QDir(QString::fromUtf8(kGoldensDir)).filePath(name + QStringLiteral(".png")));
    const QImage preview = previewOf(actual);
    QString error;
    // Built before any image is written, so each early return below still reports both hashes.
    QString lines = QStringLiteral("preset '%1': the raw output's SHA-256 is %2, its golden's %3\n")
                        .arg(name, QString::fromLatin1(actualHash), QString::fromLatin1(goldenHash));
    // Written before the golden preview is looked at, so a preset that has none still leaves its
    // actual image.
    if (!writePng(actual, actualPath, &error))
        return lines + error;
    if (expected.isNull())
        return lines + QStringLiteral("  no golden preview %1.png to compare with\n  actual:     %2").arg(name, actualPath);
    if (!writePng(expected, expectedPath, &error) || !writePng(differenceImage(expected, preview), differencePath, &error))
        return lines + error;
    // Zero is possible although the hashes differ: half floats just below 1.0 lie about 0.0005
    // apart, an 8-bit step is about 0.0039.
    const int pixels = differingPixels(expected, preview);
    lines += pixels == 0
        ? QStringLiteral("  the 8-bit previews agree: the change lies below 8-bit precision\n")
        : QStringLiteral("  %1 of %2 preview pixels differ\n").arg(pixels).arg(kPreviewWidth * kPreviewHeight);
    return lines
        + QStringLiteral("  expected:   %1\n  actual:     %2\n  difference: %3\n"
                         "  (scripts/update-golden.sh renews the goldens)")
              .arg(expectedPath, actualPath, differencePath);
}

} // namespace

class RenderGoldensTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void presets_data();
    void presets();
    void everyGoldenNamesAPreset();

private:
    GpuDevice m_gpu;
    // Rows hold indices into this vector, so it must not change once presets_data() has run.
    std::vector<RenderPreset> m_presets;
};

// A skip or failure here keeps QtTest from running the other slots, so they may rely on a loaded
// manifest and a working device. A manifest that doesn't load fails everywhere; missing programs,
// no device or another driver fail only on CI.
void RenderGoldensTest::initTestCase()
{
    QString error;
    QVERIFY2(loadManifestPresets(&m_presets, &error), qPrintable(error));
    if (QDir(QString::fromUtf8(kSpirvDir)).isEmpty(QDir::Files)) {
        const QString message = QStringLiteral("no compiled programs in %1 (passbake_render_programs makes them)")
                                    .arg(QString::fromUtf8(kSpirvDir));
        // QSKIP returns from the function, so the QFAIL after it is reached on CI alone.
        if (!onCi())
            QSKIP(qPrintable(message));
        QFAIL(qPrintable(message));
    }
    DeviceFailure failure;
    if (!createDevice(&m_gpu, &failure)) {
        // Only the absence of a device may skip; one that is present but can't be set up fails
        // locally too.
        if (failure.noDevice && !onCi())
            QSKIP(qPrintable(failure.message + QStringLiteral(": nothing to draw the presets on")));
        QFAIL(qPrintable(failure.message));
    }
    if (!isReferenceDriver(m_gpu)) {
        const QString message =
            QStringLiteral("the goldens are lavapipe's images, and the device is %1").arg(deviceDescription(m_gpu));
        if (!onCi())
            QSKIP(qPrintable(message));
        QFAIL(qPrintable(message));
    }
    // Messages from creating the device are caught here, or the first preset's row would be blamed
    // for them.
    QVERIFY2(m_gpu.log->messages.isEmpty(), qPrintable(m_gpu.log->messages.join(QLatin1Char('\n'))));
}

void RenderGoldensTest::presets_data()
{
    // The column's name and type must match QFETCH(int, index) in presets().
    QTest::addColumn<int>("index");
    for (size_t i = 0; i < m_presets.size(); ++i)
        QTest::newRow(qPrintable(m_presets[i].name)) << int(i);
}

void RenderGoldensTest::presets()
{
    QFETCH(int, index);
    const RenderPreset &preset = m_presets[size_t(index)];
    QDir mismatches(QString::fromUtf8(kMismatchDir));
    // Images of an earlier run go first, so a row that passes leaves none behind.
    for (const QString &old : mismatches.entryList({preset.name + QStringLiteral(".*.png")}, QDir::Files))
        QVERIFY(mismatches.remove(old));

    RenderedImage rendered;
    QString error;
    QVERIFY2(renderPreset(handlesOf(m_gpu), QString::fromUtf8(kSpirvDir), preset, &rendered, &error), qPrintable(error));
    // Taken and cleared in one step before the check: a failing QVERIFY2 returns at once and would
    // leave the messages for the next row.
    const QStringList messages = std::exchange(m_gpu.log->messages, {});
    QVERIFY2(messages.isEmpty(), qPrintable(QStringLiteral("preset '%1': %2 validation message(s):\n%3")
                                                .arg(preset.name)
                                                .arg(messages.size())
                                                .arg(messages.join(QLatin1Char('\n')))));

    const QString goldenPath = QDir(QString::fromUtf8(kGoldensDir)).filePath(preset.name + QStringLiteral(".sha256"));
    const QByteArray golden = readGolden(goldenPath);
    QVERIFY2(!golden.isEmpty(), qPrintable(QStringLiteral("preset '%1' has no golden %2 (scripts/update-golden.sh makes it)")
                                               .arg(preset.name, goldenPath)));
    const QByteArray actual = rawHash(rendered);
    if (actual != golden)
        QFAIL(qPrintable(reportMismatch(preset.name, toImage(rendered), actual, golden)));
}

// A golden whose preset is gone would hide that the preset went.
void RenderGoldensTest::everyGoldenNamesAPreset()
{
    QStringList names;
    for (const RenderPreset &preset : m_presets)
        names.append(preset.name);
    const QDir goldens(QString::fromUtf8(kGoldensDir));
    for (const QString &file : goldens.entryList(QDir::Files)) {
        const QFileInfo info(file);
        // completeBaseName() cuts only the last suffix, so "a.b.sha256" is looked up as preset
        // "a.b".
        QVERIFY2(names.contains(info.completeBaseName())
                     && (info.suffix() == QLatin1String("png") || info.suffix() == QLatin1String("sha256")),
                 qPrintable(QStringLiteral("goldens/%1 belongs to no preset").arg(file)));
    }
}

QTEST_GUILESS_MAIN(RenderGoldensTest)
#include "tst_rendergoldens.moc"
