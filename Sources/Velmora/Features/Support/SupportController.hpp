// The Support page's shared controller: it keeps one report model alive
// across visits (a half-written report survives leaving the page), and the
// support address with its mailto: link. Reports are sent on the
// application's worker pool, which quitting drains, and quitting stops a
// send in flight (sendsStop), so that it cannot hold the quit.
#pragma once

#include <functional>
#include <memory>
#include <stop_token>

#include <QtQml/qqmlregistration.h>
#include <QObject>
#include <QPointer>
#include <QThreadPool>
#include <QUrl>

#include "Features/Support/ReportProblemModel.hpp"

Q_MOC_INCLUDE("State/VelmoraAppState.hpp")

namespace velmora {

class VelmoraAppState;

class SupportController : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(velmora::ReportProblemModel* pageModel READ pageModel NOTIFY pageModelChanged)
    // The form of the sheet that the report commands show while the index is
    // not open; null while no sheet is shown.
    Q_PROPERTY(velmora::ReportProblemModel* model READ model NOTIFY modelChanged)
    Q_PROPERTY(QString supportEmail READ supportEmail CONSTANT)
    Q_PROPERTY(QUrl mailLink READ mailLink CONSTANT)
    // The last openMail() found no mail program for the link.
    Q_PROPERTY(bool mailFailed READ mailFailed NOTIFY mailFailedChanged)

public:
    // What a new form gathers over the state (absent while the index is not open).
    using Gather = std::function<ReportProblemModel::Gathered(VelmoraAppState*)>;
    // The application's: reports go to the support service, forms gather the
    // running application's facts.
    explicit SupportController(QObject* parent = nullptr);
    SupportController(ReportProblemModel::Sender sender, ReportProblemModel::Runner runner, QString email,
                      QObject* parent = nullptr, Gather gather = {});

    ReportProblemModel* pageModel() const { return pageModel_; }
    QString supportEmail() const { return email_; }
    QUrl mailLink() const { return mailLinkFor(email_); }

    // Keeps a half-filled, sending or failed report; rebuilds an untouched one
    // with its category and address (fresh diagnostics); a fresh Bug form
    // after a sent one or when there is none.
    // `state` is the application state, or null.
    Q_INVOKABLE void preparePage(VelmoraAppState* state = nullptr);
    // A fresh report with the old one's category and no address.
    Q_INVOKABLE void resetPage(VelmoraAppState* state = nullptr);
    // What the report commands do once the main window is forward, by the
    // boot's state: with the application state, the Support page's form
    // (whose category follows the command while untouched) on the Support
    // page; without it (null), a sheet with a new form of the category, an
    // open sheet staying as it is.
    Q_INVOKABLE void present(const QString& category, VelmoraAppState* state);
    // The sheet's Cancel or Done: the form goes.
    Q_INVOKABLE void closeSheet();
    ReportProblemModel* model() const { return model_; }
    // Opens a new message to the support address in the desktop's mail
    // program, off the GUI thread; mailFailed says when nothing opened it
    // (no mail program for the link, or no valid link).
    Q_INVOKABLE void openMail();
    bool mailFailed() const { return mailFailed_; }
    // What opens the link and says whether it did (called off the GUI
    // thread): xdg-open's exit status until replaced (a test's stand-in); an
    // empty function restores it.
    static void useMailOpener(std::function<bool(const QUrl&)> opener);

    // "mailto:" and the address; empty when they make no valid link.
    static QUrl mailLinkFor(const QString& address);

    // The pool the application's sends run on, set once at start (Qt's
    // global pool until then, as in the tests of the page).
    static void useWorkerPool(QThreadPool* pool);
    // The stop every send of the application watches; quitting requests it.
    static std::stop_source& sendsStop();
    // Runs a send on the worker pool with the sends' stop.
    static void runOnWorkerPool(std::function<void(std::stop_token)> work);

Q_SIGNALS:
    void pageModelChanged();
    void modelChanged();
    void mailFailedChanged();

private:
    ReportProblemModel* makeModel(VelmoraAppState* state, const QString& category);
    void replaceModel(ReportProblemModel* model);
    void setMailFailed(bool failed);

    ReportProblemModel::Sender sender_;
    ReportProblemModel::Runner runner_;
    QString email_;
    Gather gather_;
    QPointer<ReportProblemModel> pageModel_;
    QPointer<ReportProblemModel> model_;
    bool mailFailed_ = false;
};

}  // namespace velmora
