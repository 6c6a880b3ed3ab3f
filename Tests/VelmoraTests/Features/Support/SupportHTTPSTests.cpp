// The report form's send over the real libcurl transport against a loopback
// HTTPS stub whose certificate the test makes and trusts: a ticket ends in
// the confirmation, a refusal or a missing service in its one sentence, and a
// failed send keeps every field so that Send sends the report as it then stands.
#include <memory>
#include <optional>

#include <QTest>
#include <QThreadPool>

#include "AppTestRegistry.hpp"
#include "Features/Support/SupportController.hpp"
#include "HTTPSStub.hpp"
#include "Model/ProductConfig.hpp"
#include "Platform/HTTPTransport.hpp"
#include "Support/SupportClient.hpp"
#include "TestCertificate.hpp"
#include "TestSupport.hpp"

namespace velmora::test {

namespace {

// A controller whose sends go to `url` over a transport that trusts the
// test's authority, on a pool of its own.
struct World {
    World() {
        writeFile(dir.path() / "ca.pem", certificate.pem());
        transport = HTTPTransport::trusting((dir.path() / "ca.pem").string());
        controller = std::make_unique<SupportController>(
            [this](const SupportReport& report, std::stop_token stop) {
                return SupportClient(url, transport).send(report, stop);
            },
            [this](std::function<void(std::stop_token)> work) {
                pool.start([work = std::move(work)] { work({}); });
            },
            QStringLiteral("help@example.org"));
        controller->preparePage();
        model = controller->pageModel();
        model->setEmail(QStringLiteral("ann@example.com"));
        model->setSubject(QStringLiteral("External drive"));
        model->setMessage(QStringLiteral("Can it scan /media/ann?"));
    }
    ~World() { pool.waitForDone(); }

    // Sends and waits for the outcome on the main thread.
    bool sendAndWait() {
        model->send();
        if (model->phase() != QStringLiteral("sending")) return false;
        return QTest::qWaitFor([this] { return model->phase() != QStringLiteral("sending"); }, 30000);
    }

    TempDir dir;
    TestCertificate certificate;
    std::shared_ptr<const HTTPTransport> transport;
    std::string url;
    QThreadPool pool;
    std::unique_ptr<SupportController> controller;
    ReportProblemModel* model = nullptr;
};

std::string body(const std::string& request) {
    return request.substr(request.find("\r\n\r\n") + 4);
}

}  // namespace

class SupportHTTPSTests : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void aTicketEndsInTheConfirmation() {
        World world;
        HTTPSStub stub(&world.certificate,
                       [](const std::string&) { return HTTPSStub::answer(201, R"({"ticket":"VM-2041"})"); });
        world.url = stub.url();
        QVERIFY(world.sendAndWait());
        QCOMPARE(world.model->phase(), QStringLiteral("sent"));
        QCOMPARE(world.model->ticket(), QStringLiteral("VM-2041"));
    }

    void failuresReadAsOneSentence_data() {
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("answer");
        QTest::addColumn<QString>("failure");
        const QString tooMany = QStringLiteral("Too many requests. Try again in a minute.");
        QTest::newRow("429") << 429 << QStringLiteral("{}") << tooMany;
        QTest::newRow("rate_limited")
            << 503 << QStringLiteral(R"({"error":{"code":"rate_limited"}})") << tooMany;
        // No stub: the connection is refused.
        QTest::newRow("refused") << 0 << QString()
                                 << QStringLiteral("Could not send. Email %1.")
                                        .arg(QString::fromStdString(ProductConfig::supportEmail()));
    }
    void failuresReadAsOneSentence() {
        QFETCH(int, status);
        QFETCH(QString, answer);
        QFETCH(QString, failure);
        World world;
        std::optional<HTTPSStub> stub;
        if (status != 0) {
            stub.emplace(&world.certificate, [status, answer](const std::string&) {
                return HTTPSStub::answer(status, answer.toStdString());
            });
            world.url = stub->url();
        } else {
            // A port that was just given up: nothing listens there.
            world.url = HTTPSStub(nullptr, nullptr).url();
        }
        QVERIFY(world.sendAndWait());
        QCOMPARE(world.model->phase(), QStringLiteral("failed"));
        QCOMPARE(world.model->failure(), failure);
    }

    void aFailedSendKeepsTheFieldsAndSendsTheReportAsItNowStands() {
        World world;
        {
            HTTPSStub refusing(&world.certificate,
                               [](const std::string&) { return HTTPSStub::answer(429, "{}"); });
            world.url = refusing.url();
            QVERIFY(world.sendAndWait());
        }
        QCOMPARE(world.model->phase(), QStringLiteral("failed"));
        QCOMPARE(world.model->email(), QStringLiteral("ann@example.com"));
        QCOMPARE(world.model->subject(), QStringLiteral("External drive"));
        QCOMPARE(world.model->message(), QStringLiteral("Can it scan /media/ann?"));

        // An edit clears the failure; Send then sends the edited report.
        world.model->setMessage(QStringLiteral("Can it scan /media/ann/Photos?"));
        QCOMPARE(world.model->phase(), QStringLiteral("editing"));
        QVERIFY(world.model->failure().isEmpty());
        const std::string expected = world.model->report().jsonBody();
        std::string received;
        {
            HTTPSStub accepting(&world.certificate, [&received](const std::string& request) {
                received = request;
                return HTTPSStub::answer(201, R"({"ticket":"VM-7"})");
            });
            world.url = accepting.url();
            QVERIFY(world.sendAndWait());
        }
        QCOMPARE(world.model->phase(), QStringLiteral("sent"));
        QCOMPARE(world.model->ticket(), QStringLiteral("VM-7"));
        QCOMPARE(body(received), expected);
    }
};

}  // namespace velmora::test

VELMORA_APP_TEST("SupportHTTPS", velmora::test::SupportHTTPSTests)

#include "SupportHTTPSTests.moc"
