#pragma once

#include <QSet>
#include <QString>

namespace passbake {

// How far a misspelt name (a parameter id, an option) may be from the one
// meant for a "did you mean" to name it.
constexpr int kMaxSpellingEdits = 2;

// The candidate nearest to word by edit distance when it is at most maxEdits
// away and no other candidate is as near; empty otherwise, or when word is
// itself a candidate.
QString closestSpelling(const QString &word, const QSet<QString> &candidates, int maxEdits);

} // namespace passbake
