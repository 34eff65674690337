// Writes the whole-run target's input that stands for a shader tree on disk,
// so the sample tree can seed the target's corpus.
// Usage: encode_tree <shaders-dir> <output-file>
#include "WholeRunInput.h"

#include <QFile>

int main(int argc, char *argv[])
{
    if (argc != 3)
        return 2;
    QFile output(QFile::decodeName(argv[2]));
    const QByteArray input = fuzzsupport::encodeTree(QFile::decodeName(argv[1]));
    return output.open(QIODevice::WriteOnly) && output.write(input) == input.size() ? 0 : 1;
}
