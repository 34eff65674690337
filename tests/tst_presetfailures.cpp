// End-to-end: one broken preset fails the whole run with its one message, and
// the header already at the output path stays as it was. Each row copies the
// sample tree and breaks one file.
#include "TestSupport.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

using testsupport::readFile;
using testsupport::runPassbake;
using testsupport::writeFile;

namespace {

enum class Change { Append, Replace, Remove };

QByteArray paramDirectives(const QStringList &ids)
{
    QByteArray lines;
    for (const QString &id : ids)
        lines += "//! param " + id.toUtf8() + "\n";
    return lines;
}

bool applyChange(const QString &path, Change change, const QByteArray &text)
{
    switch (change) {
    case Change::Append:
        return writeFile(path, readFile(path) + "\n" + text);
    case Change::Replace:
        return writeFile(path, text);
    case Change::Remove:
        return QFile::remove(path);
    }
    return false;
}

} // namespace

Q_DECLARE_METATYPE(Change)

class PresetFailuresTest : public QObject {
    Q_OBJECT

private slots:
    void failingPreset_data();
    void failingPreset();
};

void PresetFailuresTest::failingPreset_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<Change>("change");
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<QByteArray>("standardError");
    QTest::addColumn<int>("noticesBefore");

    const QString components = QStringLiteral("vulkan/components/");
    QTest::newRow("component source missing")
        << components + "gba-color.slang" << Change::Remove << QByteArray()
        << QByteArray("passbake: preset 'gba-lcd' pass 0 ('gba-color') has no shaders/vulkan/components source\n")
        << 6;
    QTest::newRow("input names no earlier alias")
        << components + "crt-linearize.slang" << Change::Append << QByteArray("//! input CRT_BLOOM\n")
        << QByteArray("passbake: preset 'crt-pvm' pass 0 ('crt-linearize') declares //! input CRT_BLOOM but no "
                      "earlier pass carries that alias (@DIR@/vulkan/components/crt-linearize.slang)\n")
        << 0;
    QTest::newRow("too many sampled inputs")
        << components + "crt-screen.slang" << Change::Append
        << QByteArray("//! input CRT_LINEARIZED\n//! input CRT_ABL\n//! input CRT_DRIVE\n//! input CRT_OPTICAL\n"
                      "//! input CRT_ENVELOPE\n//! input CRT_BEAM\n//! input CRT_SCANLINE\n//! input CRT_HALATION\n"
                      "//! input CRT_BLOOM\n")
        << QByteArray("passbake: preset 'crt-pvm' pass 16 ('crt-screen') exceeds MaxSampledInputsPerPass\n") << 0;
    QTest::newRow("parameter without metadata")
        << components + "rewind.slang" << Change::Append << QByteArray("//! param no_such_parameter\n")
        << QByteArray("passbake: rewind pass 0 declares parameter 'no_such_parameter' without metadata\n") << 9;
    QTest::newRow("too many parameters")
        << components + "crt-drive.slang" << Change::Append
        << paramDirectives({"beam_min", "beam_max", "rgb_beam", "raster_lines", "raster_offset", "raster_interlace",
                            "conv_rx", "conv_ry", "conv_bx", "conv_by", "barrel_distortion", "corner_radius",
                            "overscan", "vignette_strength", "mask_pitch", "mask_strength"})
        << QByteArray("passbake: preset 'crt-pvm' pass 4 ('crt-drive') exceeds MaxParamFloatsPerPass\n") << 0;
    QTest::newRow("code reads an undeclared slot")
        << components + "stock.slang" << Change::Append << QByteArray("float unused = pc.params[14];\n")
        << QByteArray("passbake: preset 'no-pixels' pass 0: code reads pc.params[14] but its own //! param "
                      "directives only declare 0 slot(s) (@DIR@/vulkan/components/stock.slang)\n")
        << 9;
    QTest::newRow("invalid graph")
        << components + "crt-phosphor-tile.slang" << Change::Append << QByteArray("//! input CRT_BEAM\n")
        << QByteArray("passbake: preset 'crt-pvm' produced an invalid VulkanRenderGraph\n") << 0;
    QTest::newRow("drift against the legacy parameter list")
        << QStringLiteral("rewind.glslp") << Change::Replace
        << QByteArray("parameters = \"wiggle;smear;noiseAmount;lineNoise;tapespeed\"\n")
        << QByteArray("passbake: preset 'rewind' ownParams union {lineNoise;noiseAmount;smear;tapeSpeed;wiggle} "
                      "does not match its .glslp parameters= list {lineNoise;noiseAmount;smear;tapespeed;wiggle}\n")
        << 9;
}

void PresetFailuresTest::failingPreset()
{
    QFETCH(QString, file);
    QFETCH(Change, change);
    QFETCH(QByteArray, text);
    QFETCH(QByteArray, standardError);
    QFETCH(int, noticesBefore);

    QTemporaryDir work;
    QVERIFY(work.isValid());
    const QString shadersDir = work.filePath(QStringLiteral("shaders"));
    QVERIFY(testsupport::copyTree(testsupport::sampleShadersDir(), shadersDir));
    QVERIFY(applyChange(QDir(shadersDir).filePath(file), change, text));

    const QString outDir = work.filePath(QStringLiteral("out"));
    const QString outPath = QDir(outDir).filePath(QStringLiteral("RenderGraphManifest.h"));
    const QByteArray previousHeader = "// header of an earlier run\n";
    QVERIFY(writeFile(outPath, previousHeader));

    const testsupport::RunResult result =
        runPassbake({QStringLiteral("--shaders-dir"), shadersDir, QStringLiteral("--out"), outPath});
    QVERIFY(result.finished);
    QCOMPARE(result.exitCode, 1);
    QCOMPARE(result.standardError, QByteArray(standardError).replace("@DIR@", shadersDir.toLocal8Bit()));
    QCOMPARE(result.standardOutput, testsupport::retiredNotices(noticesBefore));
    QCOMPARE(readFile(outPath), previousHeader);
    QCOMPARE(QDir(outDir).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("RenderGraphManifest.h")});
}

QTEST_GUILESS_MAIN(PresetFailuresTest)
#include "tst_presetfailures.moc"
