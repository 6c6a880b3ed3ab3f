// The coding-agent plugin card's side of the plugin model and the AI client
// model: the rows as plain values, following both models, and the three
// actions by the tool's raw id. The card calls `shown()` each time it
// appears; a change of the client model's `hasLoaded` refreshes the plugin
// states too, so agents found by a detection that ended later stop reading as
// absent.
//
// Threading: GUI thread.
#pragma once

#include <QtQml/qqmlregistration.h>
#include <QObject>
#include <QPointer>
#include <QVariantList>

namespace velmora {

class AgentPluginModel;

class AgentPluginCardController : public QObject {
    Q_OBJECT
    QML_ELEMENT
    // The plugin model (the shared one unless set).
    Q_PROPERTY(QObject* model READ modelObject WRITE setModel NOTIFY modelChanged)
    Q_PROPERTY(QVariantList rows READ rows NOTIFY rowsChanged)

public:
    explicit AgentPluginCardController(QObject* parent = nullptr);

    QObject* modelObject() const;
    void setModel(QObject* model);
    QVariantList rows() const { return rows_; }

    Q_INVOKABLE void shown();
    Q_INVOKABLE void install(const QString& tool);
    Q_INVOKABLE void remove(const QString& tool);
    Q_INVOKABLE void dismiss(const QString& tool);

Q_SIGNALS:
    void modelChanged();
    void rowsChanged();

private:
    AgentPluginModel* model() const;
    void follow();
    void update();

    QPointer<AgentPluginModel> model_;
    QVariantList rows_;
    QList<QMetaObject::Connection> watches_;
};

}  // namespace velmora
