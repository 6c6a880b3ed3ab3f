// The theme's colours for QML, one constant property per named colour
// (Theme.colors.fg2). The application has one dark look, so none changes.
#pragma once

#include <QColor>
#include <QObject>
#include <QtQml/qqmlregistration.h>

namespace velmora {

// The Q_PROPERTY list is more than QML's view: Theme::colorTable walks it through the meta-object,
// so a new colour needs both a getter and a property line to be found by name or listed in
// Theme::colorNames. QML cannot create this type, but C++ can, as Theme does. CONSTANT means there
// is no notify signal, so a binding would not follow a value that changed at run time.
class ThemeColors : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Read the colours through Theme.colors")
    Q_PROPERTY(QColor page READ page CONSTANT)
    Q_PROPERTY(QColor surface READ surface CONSTANT)
    Q_PROPERTY(QColor elevated READ elevated CONSTANT)
    Q_PROPERTY(QColor card READ card CONSTANT)
    Q_PROPERTY(QColor fill READ fill CONSTANT)
    Q_PROPERTY(QColor codeBackground READ codeBackground CONSTANT)
    Q_PROPERTY(QColor elevatedHover READ elevatedHover CONSTANT)
    Q_PROPERTY(QColor line READ line CONSTANT)
    Q_PROPERTY(QColor lineStrong READ lineStrong CONSTANT)
    Q_PROPERTY(QColor rowHover READ rowHover CONSTANT)
    Q_PROPERTY(QColor fg READ fg CONSTANT)
    Q_PROPERTY(QColor fg2 READ fg2 CONSTANT)
    Q_PROPERTY(QColor fg3 READ fg3 CONSTANT)
    Q_PROPERTY(QColor code READ code CONSTANT)
    Q_PROPERTY(QColor brand READ brand CONSTANT)
    Q_PROPERTY(QColor brandLight READ brandLight CONSTANT)
    Q_PROPERTY(QColor accent READ accent CONSTANT)
    Q_PROPERTY(QColor accentA READ accentA CONSTANT)
    Q_PROPERTY(QColor accentB READ accentB CONSTANT)
    Q_PROPERTY(QColor accentSoft READ accentSoft CONSTANT)
    Q_PROPERTY(QColor accentText READ accentText CONSTANT)
    Q_PROPERTY(QColor catApps READ catApps CONSTANT)
    Q_PROPERTY(QColor catSystem READ catSystem CONSTANT)
    Q_PROPERTY(QColor catDev READ catDev CONSTANT)
    Q_PROPERTY(QColor catMedia READ catMedia CONSTANT)
    Q_PROPERTY(QColor catDocs READ catDocs CONSTANT)
    Q_PROPERTY(QColor catOther READ catOther CONSTANT)
    Q_PROPERTY(QColor ok READ ok CONSTANT)
    Q_PROPERTY(QColor warn READ warn CONSTANT)
    Q_PROPERTY(QColor danger READ danger CONSTANT)
    Q_PROPERTY(QColor okText READ okText CONSTANT)
    Q_PROPERTY(QColor warnText READ warnText CONSTANT)
    Q_PROPERTY(QColor dangerText READ dangerText CONSTANT)
    Q_PROPERTY(QColor srcBinary READ srcBinary CONSTANT)
    Q_PROPERTY(QColor srcContainer READ srcContainer CONSTANT)
    Q_PROPERTY(QColor srcSupport READ srcSupport CONSTANT)
    Q_PROPERTY(QColor srcCache READ srcCache CONSTANT)
    Q_PROPERTY(QColor srcOther READ srcOther CONSTANT)
    Q_PROPERTY(QColor worktreeBuild READ worktreeBuild CONSTANT)
    Q_PROPERTY(QColor worktreeSource READ worktreeSource CONSTANT)
    Q_PROPERTY(QColor agentClaude READ agentClaude CONSTANT)
    Q_PROPERTY(QColor agentClaudeText READ agentClaudeText CONSTANT)

public:
    // Theme passes itself as parent and so owns its instance; the colour table uses a short-lived
    // one without a parent.
    explicit ThemeColors(QObject* parent = nullptr);

    // Theme::palette uses this for the Dark and Shadow roles of stock controls.
    QColor page() const;
    // Also the Window role, the background behind stock controls.
    QColor surface() const;
    // Serves three palette roles: AlternateBase, Button and ToolTipBase.
    QColor elevated() const;
    // Also the palette's Base role, the background of text entry and item views.
    QColor card() const;
    QColor fill() const;
    QColor codeBackground() const;
    // Stands in for both Light and Midlight in the palette.
    QColor elevatedHover() const;
    // This colour, lineStrong, rowHover and accentSoft are translucent, so their look depends on
    // what is drawn beneath; the others are opaque.
    QColor line() const;
    QColor lineStrong() const;
    QColor rowHover() const;
    QColor fg() const;
    QColor fg2() const;
    // Used by the palette for placeholder text and for the text of disabled controls.
    QColor fg3() const;
    QColor code() const;
    QColor brand() const;
    QColor brandLight() const;
    // The palette's Highlight role, on which selected text is drawn in plain white.
    QColor accent() const;
    QColor accentA() const;
    QColor accentB() const;
    QColor accentSoft() const;
    // The lighter accent, which the palette uses for links.
    QColor accentText() const;
    // The cat colours must agree with the table in Theme::color, which C++ and Theme.categoryColor
    // read instead of these getters.
    QColor catApps() const;
    QColor catSystem() const;
    QColor catDev() const;
    QColor catMedia() const;
    QColor catDocs() const;
    QColor catOther() const;
    QColor ok() const;
    QColor warn() const;
    QColor danger() const;
    // Text variants are lighter than the plain state colours, which reads better on the dark
    // backgrounds.
    QColor okText() const;
    QColor warnText() const;
    QColor dangerText() const;
    // The src and worktree colours are reachable by name like the rest, although Theme::palette
    // uses none of them.
    QColor srcBinary() const;
    QColor srcContainer() const;
    QColor srcSupport() const;
    QColor srcCache() const;
    QColor srcOther() const;
    QColor worktreeBuild() const;
    QColor worktreeSource() const;
    QColor agentClaude() const;
    QColor agentClaudeText() const;
};

}  // namespace velmora
