#include <optional>

#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>

#include "core/options/version_check.h"
#include "ui/platform/qt_http_client.h"

using namespace tessera;

namespace {

// A web server on 127.0.0.1 that records the request and answers as told.
class LocalServer : public QObject {
public:
    enum class Behaviour { AnswerAndClose, AnswerAndStayOpen, StaySilent };

    LocalServer(Behaviour behaviour, QByteArray answer) : behaviour_(behaviour), answer_(std::move(answer))
    {
        QVERIFY(server_.listen(QHostAddress::LocalHost));
        connect(&server_, &QTcpServer::newConnection, this, [this] {
            QTcpSocket* socket = server_.nextPendingConnection();
            connect(socket, &QTcpSocket::disconnected, this, [this] { clientLeft = true; });
            connect(socket, &QTcpSocket::readyRead, this, [this, socket] {
                request += socket->readAll();
                if (!request.contains("\r\n\r\n") || behaviour_ == Behaviour::StaySilent) return;
                socket->write(answer_);
                if (behaviour_ == Behaviour::AnswerAndClose) socket->disconnectFromHost();
            });
        });
    }

    std::string host() const { return "127.0.0.1:" + std::to_string(server_.serverPort()); }
    QByteArray request;
    // The client closed its connection.
    bool clientLeft = false;

private:
    QTcpServer server_;
    Behaviour behaviour_;
    QByteArray answer_;
};

} // namespace

class QtHttpClientTest : public QObject {
    Q_OBJECT

private slots:
    void versionCheckAgainstALocalServer()
    {
        LocalServer server(LocalServer::Behaviour::AnswerAndClose,
                           "HTTP/1.0 200 OK\r\nContent-Type: text/html\r\n\r\nVER. 1.002\r\n");
        QtHttpClient client;
        std::optional<bool> newer;
        checkVersion(client, server.host(), "VK31840", "1.001", [&](bool answer) { newer = answer; });
        QVERIFY(!newer); // the window goes on while the request runs
        QTRY_VERIFY_WITH_TIMEOUT(newer.has_value(), 5000);
        QCOMPARE(*newer, true);

        // Plain HTTP/1.0 with our two headers: no cookie, no proxy header, nothing else.
        const QByteArray expected = "GET /home/download/GetversionSW.asp?nomesw=VK31840 HTTP/1.0\r\n"
                                    "Host: " +
                                    QByteArray::fromStdString(server.host()) +
                                    "\r\n"
                                    "User-Agent: Mozilla/3.0 (compatible; Indy Library)\r\n"
                                    "Accept: text/html,application/xhtml+xml,application/xml;q=0.9,*/*;q=0.8\r\n\r\n";
        QCOMPARE(server.request, expected);
    }

    void repliesAndFailures_data()
    {
        QTest::addColumn<int>("behaviour");
        QTest::addColumn<QByteArray>("answer");
        QTest::addColumn<bool>("ok");
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        const int close = int(LocalServer::Behaviour::AnswerAndClose);
        const int open = int(LocalServer::Behaviour::AnswerAndStayOpen);
        QTest::newRow("length known, connection kept open")
            << open << QByteArray("HTTP/1.1 200 OK\r\nContent-Length: 10\r\n\r\nVER. 0.999") << true << 200
            << QByteArray("VER. 0.999");
        QTest::newRow("error page") << close << QByteArray("HTTP/1.1 404 Not Found\r\n\r\n<html>Not Found</html>")
                                    << false << 404 << QByteArray();
        QTest::newRow("closed without a word") << close << QByteArray() << false << 0 << QByteArray();
        QTest::newRow("silent server") << int(LocalServer::Behaviour::StaySilent) << QByteArray() << false << 0
                                       << QByteArray();
        QTest::newRow("endless reply") << open << QByteArray("HTTP/1.0 200 OK\r\n\r\n") + QByteArray(70000, 'x')
                                       << false << 0 << QByteArray();
    }

    void repliesAndFailures()
    {
        QFETCH(int, behaviour);
        QFETCH(QByteArray, answer);
        LocalServer server(LocalServer::Behaviour(behaviour), answer);
        // A short limit of ours, so the silent server ends the test soon.
        QtHttpClient client(std::chrono::milliseconds(300));
        std::optional<HttpReply> reply;
        client.get("http://" + server.host() + "/v", {}, [&](const HttpReply& r) { reply = r; });
        QTRY_VERIFY_WITH_TIMEOUT(reply.has_value(), 5000);
        QTEST(reply->ok, "ok");
        QTEST(reply->status, "status");
        QTEST(QByteArray::fromStdString(reply->body), "body");
        QCOMPARE(reply->error.empty(), reply->ok);
    }

    void refusedOrUnusableAddressesFailWithoutBlocking()
    {
        quint16 closedPort = 0;
        {
            QTcpServer probe;
            QVERIFY(probe.listen(QHostAddress::LocalHost));
            closedPort = probe.serverPort();
        }
        QtHttpClient client;
        int answers = 0;
        for (const std::string& url : {"http://127.0.0.1:" + std::to_string(closedPort) + "/v",
                                       std::string("https://127.0.0.1/v"), std::string("not an address")}) {
            client.get(url, {}, [&](const HttpReply& reply) {
                QVERIFY(!reply.ok);
                QVERIFY(!reply.error.empty());
                ++answers;
            });
        }
        QCOMPARE(answers, 0);
        QTRY_COMPARE_WITH_TIMEOUT(answers, 3, 5000);
    }

    void aClientGoneWithARequestUnderWayCallsNothing()
    {
        LocalServer server(LocalServer::Behaviour::StaySilent, {});
        bool called = false;
        {
            QtHttpClient client;
            client.get("http://" + server.host() + "/v", {}, [&](const HttpReply&) { called = true; });
            QTRY_VERIFY(!server.request.isEmpty());
        }
        // The client's end of the connection is gone once the server sees it
        // close; nothing may have answered by then, nor after.
        QTRY_VERIFY(server.clientLeft);
        QCoreApplication::processEvents();
        QVERIFY(!called);
    }
};

QTEST_MAIN(QtHttpClientTest)
#include "qt_http_client_test.moc"
