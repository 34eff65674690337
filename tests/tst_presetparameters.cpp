/*
 * Checks how collectPresetParameters merges the parameter rows of a preset's passes into one list,
 * and which initial values, notices and error come with it. Constant tables describe small presets
 * that share passes but differ in extension and overrides. Each data row pairs one of them with
 * the bytes of a .glslp file, or with no file, and states the expected outcome. The test then puts
 * those bytes in an in-memory tree, runs the call and compares the texts, the result and the
 * entries.
 */
#include "FirstPartyPresets.h"
#include "PresetParameters.h"
#include "MemorySourceFiles.h"

#include <QTest>

#include <cstddef>

using FirstPartyPresetSource::ParamDecl;
using FirstPartyPresetSource::PassDecl;
using FirstPartyPresetSource::PresetDecl;
using FirstPartyPresetSource::ValueOverride;
using passbake::PresetParamMeta;
using PresetPtr = const PresetDecl *;

// QTest's data table stores its columns by meta-type, so both types must be known to it. Rows hold
// only a pointer to a preset, which works because the presets are namespace-scope constants that
// outlive the run.
Q_DECLARE_METATYPE(PresetPtr)
Q_DECLARE_METATYPE(PresetParamMeta)

namespace {

// Takes the array by reference so that N is deduced from its type; a plain pointer does not
// compile. The counts in the presets below therefore follow their tables when rows are added.
template <typename T, std::size_t N>
constexpr int countOf(const T (&)[N])
{
    return static_cast<int>(N);
}

// id, description, defaultValue, min, max, step
const ParamDecl kFirstRows[] = {
    {"beta", "Beta", 0.5f, 0.0f, 1.0f, 0.05f},
    {"Alpha", "Alpha", 2.0f, 0.0f, 4.0f, 0.5f},
};
// Repeats "beta" with different metadata: the first row has to win.
const ParamDecl kSecondRows[] = {
    {"beta", "Beta again", 0.9f, -1.0f, 2.0f, 0.1f},
    {"gamma", "Gamma", 1.0f, 0.5f, 3.0f, 0.25f},
};

// component, alias, linearFilter, scaleSource, scaleX, scaleY, absoluteWidth, absoluteHeight, wrapMode,
// params, paramCount, mipmap, cacheByParameters, constantBlackWhenZero, constantBlackAlpha,
// shareConstantBlack, feedback, extentAlias
const PassDecl kPasses[] = {
    {"first", "", true, 0, 1.0f, 1.0f, 0, 0, 0, kFirstRows, 2, false, false, "", 1.0f, false, false, ""},
    {"second", "", true, 0, 1.0f, 1.0f, 0, 0, 0, kSecondRows, 2, false, false, "", 1.0f, false, false, ""},
    {"third", "", true, 0, 1.0f, 1.0f, 0, 0, 0, nullptr, 0, false, false, "", 1.0f, false, false, ""},
};
const PassDecl kPassesWithoutParams[] = {
    {"first", "", true, 0, 1.0f, 1.0f, 0, 0, 0, nullptr, 0, false, false, "", 1.0f, false, false, ""},
};

// "gamma" twice (the later row wins) and an id no pass declares.
const ValueOverride kOverrides[] = {
    {"gamma", 2.0f},
    {"beta", 0.25f},
    {"gamma", 2.5f},
    {"not_declared", 9.0f},
};

// name, feedbackPassIndex, passes, passCount, extension, vulkanOnly, valueOverrides, valueOverrideCount
const PresetDecl kTuned = {"tuned", -1, kPasses, countOf(kPasses), "glslp", false, kOverrides, countOf(kOverrides)};
// Same passes as kTuned but no overrides, so without a file the initial values are the declared
// defaults.
const PresetDecl kUntuned = {"untuned", -1, kPasses, countOf(kPasses), "glslp", false, nullptr, 0};
// The overrides are here on purpose: the expected entries are plain defaults, so a run that
// applied them would fail.
const PresetDecl kGlsl = {"plain-text", -1, kPasses, countOf(kPasses), "glsl", false, kOverrides, countOf(kOverrides)};
// Differs from an accepted extension only in case.
const PresetDecl kUpperExtension = {"upper-ext", -1, kPasses, countOf(kPasses), "GLSLP", false, kOverrides,
                                    countOf(kOverrides)};
const PresetDecl kWithoutParams = {"without-params", -1, kPassesWithoutParams, countOf(kPassesWithoutParams),
                                   "glslp", false, nullptr, 0};

// Only the initial value can come from a file or an override; the rest, the default included, is
// taken from the declaring row.
PresetParamMeta meta(const ParamDecl &row, float initialValue)
{
    PresetParamMeta entry;
    entry.id = QString::fromLatin1(row.id);
    entry.description = QString::fromLatin1(row.description);
    entry.initialValue = initialValue;
    entry.defaultValue = row.defaultValue;
    entry.min = row.min;
    entry.max = row.max;
    entry.step = row.step;
    return entry;
}

// The preset's entries in first-declaration order: beta (first row), Alpha, gamma.
QList<PresetParamMeta> entries(float beta, float alpha, float gamma)
{
    // The four declared rows give three entries, because the second "beta" row, kSecondRows[0], is
    // dropped.
    return {meta(kFirstRows[0], beta), meta(kFirstRows[1], alpha), meta(kSecondRows[1], gamma)};
}

QList<PresetParamMeta> defaults()
{
    return entries(kFirstRows[0].defaultValue, kFirstRows[1].defaultValue, kSecondRows[1].defaultValue);
}

} // namespace

class TestPresetParameters : public QObject {
    Q_OBJECT

private slots:
    void collect_data();
    void collect();
};

void TestPresetParameters::collect_data()
{
    QTest::addColumn<PresetPtr>("preset");
    QTest::addColumn<QByteArray>("legacyFile"); // null: no file
    QTest::addColumn<bool>("result");
    QTest::addColumn<QList<PresetParamMeta>>("expected");
    QTest::addColumn<QByteArray>("out");
    QTest::addColumn<QByteArray>("err");

    // A default-constructed QByteArray is null, while one built from "" is empty but not null.
    // collect() adds a file only for non-null content, so the two must not be swapped in the
    // legacyFile column.
    const QByteArray noFile;
    const QByteArray none("");
    // "beta" is set twice and the later 0.8 is expected. "gamma" is listed but has no value, so it
    // stays at its default of 1.0 instead of taking the override of 2.5.
    const QByteArray glslpWithValues("shaders = \"3\"\n"
                                     "parameters = \"gamma;beta;Alpha\"\n"
                                     "beta = \"0.75\"\n"
                                     "Alpha = \"3.5\"\n"
                                     "beta = \"0.8\"\n");

    QTest::newRow("file values, overrides ignored, other order") << &kTuned << glslpWithValues << true
                                                                 << entries(0.8f, 3.5f, 1.0f) << none << none;
    QTest::newRow("file value without a leading digit")
        << &kTuned << QByteArray("parameters = \"gamma;beta;Alpha\"\nAlpha = \".5\"\n") << true
        << entries(0.5f, 0.5f, 1.0f) << none << none;
    // With no file the overrides apply: beta becomes 0.25, gamma ends at 2.5 and Alpha keeps 2.0.
    // The notice counts table rows, so the repeated "gamma" and the undeclared id make it 4.
    QTest::newRow("retired with overrides")
        << &kTuned << noFile << true << entries(0.25f, 2.0f, 2.5f)
        << QByteArray("passbake: preset 'tuned' has no .glslp source on disk (retired) -- skipping drift check, "
                      "using 4 hand-authored value override(s)\n")
        << none;
    QTest::newRow("retired without overrides")
        << &kUntuned << noFile << true << defaults()
        << QByteArray("passbake: preset 'untuned' has no .glslp source on disk (retired) -- skipping drift "
                      "check, using 0 hand-authored value override(s)\n")
        << none;
    // Were the file read, its list would fail the drift check and its value would show.
    const QByteArray misleadingFile("parameters = \"zzz\"\nbeta = \"7\"\n");
    QTest::newRow("glsl extension") << &kGlsl << misleadingFile << true << defaults() << none << none;
    QTest::newRow("extension compared exactly") << &kUpperExtension << misleadingFile << true << defaults() << none
                                                << none;
    // A failed check still leaves the entries filled in, with beta at the file's 0.1. The message
    // shows both lists sorted by character code, which puts "Alpha" before "beta".
    QTest::newRow("drift")
        << &kTuned << QByteArray("parameters = \"gamma;delta;beta\"\nbeta = \"0.1\"\n") << false
        << entries(0.1f, 2.0f, 1.0f) << none
        << QByteArray("passbake: preset 'tuned' ownParams union {Alpha;beta;gamma} does not match its .glslp "
                      "parameters= list {beta;delta;gamma}\n");
    // Repeats are merged on the pass side but kept on the file side, so four ids face three and
    // the check fails.
    QTest::newRow("file list repeats an id")
        << &kTuned << QByteArray("parameters = \"beta;Alpha;gamma;beta\"\n") << false << defaults() << none
        << QByteArray("passbake: preset 'tuned' ownParams union {Alpha;beta;gamma} does not match its .glslp "
                      "parameters= list {Alpha;beta;beta;gamma}\n");
    // A missing list counts as an empty one, yet the value line for gamma is still applied.
    QTest::newRow("file without parameters line")
        << &kTuned << QByteArray("gamma = \"1.5\"\n") << false << entries(0.5f, 2.0f, 1.5f) << none
        << QByteArray("passbake: preset 'tuned' ownParams union {Alpha;beta;gamma} does not match its .glslp "
                      "parameters= list {}\n");
    // Both sides are empty here, so they agree and the missing line is no error.
    QTest::newRow("no parameters, file without parameters line")
        << &kWithoutParams << QByteArray("shaders = \"1\"\n") << true << QList<PresetParamMeta>{} << none << none;
}

void TestPresetParameters::collect()
{
    QFETCH(PresetPtr, preset);
    QFETCH(QByteArray, legacyFile);
    QFETCH(bool, result);
    QFETCH(QList<PresetParamMeta>, expected);
    QFETCH(QByteArray, out);
    QFETCH(QByteArray, err);

    const QString shaders = QStringLiteral("shaders");
    passbake::MemorySourceFiles files;
    // The name always ends in ".glslp", whatever the preset's extension, so the misleading file
    // really is there for the presets that must not read it.
    if (!legacyFile.isNull())
        files.addFile(shaders + QLatin1Char('/') + QLatin1String(preset->name) + QLatin1String(".glslp"), legacyFile);

    // Entries of a previous preset must not survive.
    PresetParamMeta stale;
    stale.id = QStringLiteral("stale_id");
    QList<PresetParamMeta> params{stale, stale};

    passbake::SourceCache sources(files);
    QStringList notices;
    passbake::Diagnostic error;
    const bool ok = passbake::collectPresetParameters(shaders, *preset, sources, params, notices, &error);
    // Each expected text ends in a newline, which is added here only when there is something to
    // print; an empty list would otherwise compare as a lone newline.
    QCOMPARE(notices.isEmpty() ? QByteArray() : notices.join(QLatin1Char('\n')).toLocal8Bit() + '\n', out);
    QCOMPARE(error.isEmpty() ? QByteArray() : passbake::plainForm(error).toLocal8Bit() + '\n', err);
    // Compared after the texts, since QCOMPARE leaves the function at the first mismatch and a
    // wrong message tells more than a wrong bool.
    QCOMPARE(ok, result);

    // Has to come before the loop: a size mismatch returns here, so params[k] stays in range.
    QCOMPARE(params.size(), expected.size());
    for (qsizetype k = 0; k < expected.size(); ++k) {
        const PresetParamMeta &got = params[k];
        const PresetParamMeta &want = expected[k];
        QCOMPARE(got.id, want.id);
        QCOMPARE(got.description, want.description);
        QCOMPARE(got.initialValue, want.initialValue);
        QCOMPARE(got.defaultValue, want.defaultValue);
        QCOMPARE(got.min, want.min);
        QCOMPARE(got.max, want.max);
        QCOMPARE(got.step, want.step);
    }
}

QTEST_GUILESS_MAIN(TestPresetParameters)

#include "tst_presetparameters.moc"
