#pragma once

#include <QByteArrayView>
#include <QString>
#include <QStringView>
#include <string>
#include <vector>

namespace filesystem {

// A file list pattern: "*" any run of characters, "?" exactly one, several
// patterns separated by ";", compared without regard to case. Blanks around
// each piece are ignored. "*.*", "*", an empty text and a text with no piece
// match every name. Only ever matched against bare names.
class NamePattern
{
public:
    explicit NamePattern(const QString &text = QString());
    bool matches(QStringView name) const;
    // The same for a name's bytes on disk, decoded as decodeFileName does.
    bool matches(QByteArrayView name) const;
    bool matchesEverything() const { return m_everything; }

private:
    template<typename Name>
    bool matchesName(Name name) const;

    std::vector<std::u32string> m_pieces; // case-folded code points
    bool m_everything = false;
};

} // namespace filesystem
