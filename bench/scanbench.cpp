// Each scan over one large source, next to bare loops that only read the same
// file's lines: through QTextStream in text mode, the way the reading was first
// set up, and through SourceLineReader, which the scans use.
//
// Usage: passbake_scanbench [benchmark options] <component.slang> <sample.glslp>
// The sample .glslp is padded to the size of the component source, with its
// parameters line moved last so that the scan for it reads the whole file.

#include "ComponentSourceScan.h"
#include "Driver.h"
#include "LegacyPresetFile.h"
#include "SourceLines.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTextStream>

#include <benchmark/benchmark.h>

#include <cstdio>

namespace {

qsizetype textStreamLines(const QString &path)
{
    QFile file(path);
    file.open(QIODevice::ReadOnly | QIODevice::Text);
    QTextStream in(&file);
    QString line;
    qsizetype count = 0;
    while (in.readLineInto(&line))
        ++count;
    return count;
}

qsizetype sourceReaderLines(const QString &path)
{
    passbake::SourceLineReader reader(path);
    QStringView line;
    qsizetype count = 0;
    while (reader.readLine(line))
        ++count;
    return count;
}

template <typename Scan>
void registerScan(const std::string &name, const QString &path, Scan scan)
{
    const qint64 size = QFileInfo(path).size();
    benchmark::RegisterBenchmark(name.c_str(), [path, scan, size](benchmark::State &state) {
        for (auto _ : state)
            benchmark::DoNotOptimize(scan(path));
        state.SetBytesProcessed(state.iterations() * size);
    })->Unit(benchmark::kMillisecond);
}

bool writePaddedPreset(const QString &samplePath, qint64 targetSize, const QString &outPath)
{
    QFile sample(samplePath);
    QFile out(outPath);
    if (!sample.open(QIODevice::ReadOnly) || !out.open(QIODevice::WriteOnly))
        return false;
    QByteArray body;
    QByteArray parametersLine;
    for (const QByteArray &line : sample.readAll().split('\n')) {
        if (line.trimmed().startsWith("parameters"))
            parametersLine = line + '\n';
        else
            body += line + '\n';
    }
    QByteArray content;
    content.reserve(targetSize);
    while (content.size() + body.size() + parametersLine.size() <= targetSize)
        content += body;
    content += parametersLine;
    return out.write(content) == content.size();
}

void registerAll(const QString &slang, const QString &glslp)
{
    registerScan("slang/read QTextStream", slang, textStreamLines);
    registerScan("slang/read SourceLineReader", slang, sourceReaderLines);
    registerScan("slang/strippedCodeLines", slang, passbake::strippedCodeLines);
    registerScan("slang/declaredAliasInputs", slang, passbake::declaredAliasInputs);
    registerScan("slang/declaredParameterIds", slang, passbake::declaredParameterIds);
    registerScan("slang/usedParamSlotIndices", slang, passbake::usedParamSlotIndices);
    registerScan("slang/sourceUsesFrameCount", slang, passbake::sourceUsesFrameCount);
    registerScan("slang/sourceReadsHdrOutputActive", slang, passbake::sourceReadsHdrOutputActive);
    registerScan("glslp/read QTextStream", glslp, textStreamLines);
    registerScan("glslp/read SourceLineReader", glslp, sourceReaderLines);
    registerScan("glslp/presetDeclaredParameterList", glslp, passbake::presetDeclaredParameterList);
    registerScan("glslp/presetValueOverrides", glslp, passbake::presetValueOverrides);
}

} // namespace

int main(int argc, char *argv[])
{
    // Patterns are matched as the tool matches them.
    passbake::matchPatternsWithoutJit();
    benchmark::Initialize(&argc, argv);
    if (argc != 3) {
        std::fputs("usage: passbake_scanbench [benchmark options] <component.slang> <sample.glslp>\n", stderr);
        return 2;
    }
    const QString slang = QString::fromLocal8Bit(argv[1]);
    const QTemporaryDir dir;
    const QString glslp = dir.filePath(QStringLiteral("padded.glslp"));
    if (!dir.isValid() || !writePaddedPreset(QString::fromLocal8Bit(argv[2]), QFileInfo(slang).size(), glslp)) {
        std::fputs("passbake_scanbench: cannot write the padded preset file\n", stderr);
        return 1;
    }
    registerAll(slang, glslp);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
