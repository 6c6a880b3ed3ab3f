// The Support page's shared controller: it keeps one report model alive
// across visits (a half-written report survives leaving the page), and the
// support address with its mailto: link.
#pragma once

#include <memory>

#include <QObject>
#include <QPointer>
#include <QUrl>
#include <QtQml/qqmlregistration.h>

#include "Features/Support/ReportProblemModel.hpp"

namespace velmora {

class SupportController : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(QObject* pageModel READ pageModelObject NOTIFY pageModelChanged)
    Q_PROPERTY(QString supportEmail READ supportEmail CONSTANT)
    Q_PROPERTY(QUrl mailLink READ mailLink CONSTANT)

public:
    // The application's: reports go to the support service.
    explicit SupportController(QObject* parent = nullptr);
    SupportController(ReportProblemModel::Sender sender, ReportProblemModel::Runner runner, QString email,
                      QObject* parent = nullptr);

    ReportProblemModel* pageModel() const { return pageModel_; }
    QObject* pageModelObject() const { return pageModel_; }
    QString supportEmail() const { return email_; }
    QUrl mailLink() const { return mailLinkFor(email_); }

    // Keeps a changed, unsent report; otherwise a new one (taking over the
    // category and address of an untouched one, defaults after a sent one).
    Q_INVOKABLE void preparePage();
    // A fresh report with the old one's category.
    Q_INVOKABLE void resetPage();
    // Opens a new message to the support address in the desktop's mail program.
    Q_INVOKABLE bool openMail() const;

    // "mailto:" and the address; empty when they make no valid link.
    static QUrl mailLinkFor(const QString& address);

Q_SIGNALS:
    void pageModelChanged();

private:
    ReportProblemModel* makeModel();
    void replaceModel(ReportProblemModel* model);

    ReportProblemModel::Sender sender_;
    ReportProblemModel::Runner runner_;
    QString email_;
    QPointer<ReportProblemModel> pageModel_;
};

}  // namespace velmora
