// A paragraph whose backquoted spans are code (paths, file names), as styled
// text: the paragraph is cut into runs at the backquotes, every run escaped,
// and the code runs set in the given face, so nothing a path holds ("<b>",
// "&amp;") becomes markup. A backquote without its partner stays as written.
// QML's singleton `CodeSpans`.
#pragma once

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>
#include <vector>

namespace velmora {

class CodeSpans : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    struct Run {
        QString text;
        bool code = false;
        bool operator==(const Run&) const = default;
    };

    using QObject::QObject;

    static std::vector<Run> runs(const QString& paragraph);
    static QString styled(const QString& paragraph, const QString& codeFamily);

    Q_INVOKABLE QString styledText(const QString& paragraph, const QString& codeFamily) const {
        return styled(paragraph, codeFamily);
    }
    // Whether the paragraph holds a code span (else it stays plain text).
    Q_INVOKABLE bool hasCode(const QString& paragraph) const;
};

}  // namespace velmora
