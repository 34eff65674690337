#include "Spelling.h"

#include <vector>

namespace passbake {

namespace {

// The number of single-character insertions, deletions and substitutions
// that turn one word into the other.
int editDistance(QStringView from, QStringView to)
{
    // One row of the classic table at a time: row[j] is the distance between
    // the first i characters of from and the first j of to.
    std::vector<int> row(static_cast<std::size_t>(to.size()) + 1);
    for (std::size_t j = 0; j < row.size(); ++j)
        row[j] = static_cast<int>(j);
    for (qsizetype i = 1; i <= from.size(); ++i) {
        int diagonal = row[0];
        row[0] = static_cast<int>(i);
        for (qsizetype j = 1; j <= to.size(); ++j) {
            const int above = row[std::size_t(j)];
            const int substitution = diagonal + (from[i - 1] == to[j - 1] ? 0 : 1);
            row[std::size_t(j)] = std::min({above + 1, row[std::size_t(j - 1)] + 1, substitution});
            diagonal = above;
        }
    }
    return row.back();
}

} // namespace

QString closestSpelling(const QString &word, const QSet<QString> &candidates, int maxEdits)
{
    QString closest;
    int closestDistance = maxEdits + 1;
    bool tied = false;
    for (const QString &candidate : candidates) {
        const int distance = editDistance(word, candidate);
        if (distance == 0)
            return QString();
        if (distance < closestDistance) {
            closest = candidate;
            closestDistance = distance;
            tied = false;
        } else if (distance == closestDistance) {
            tied = true;
        }
    }
    return closestDistance <= maxEdits && !tied ? closest : QString();
}

} // namespace passbake
