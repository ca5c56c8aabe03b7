#include "ui/platform/qt_http_client.h"

#include <QNetworkProxy>
#include <QTcpSocket>
#include <QTimer>
#include <QUrl>

#include "core/options/http_exchange.h"

namespace tessera {
namespace {

HttpReply failedReply(const std::string& reason)
{
    HttpReply reply;
    reply.error = reason;
    return reply;
}

// One request from connecting to the reply; deletes itself when done.
class HttpExchange : public QObject {
public:
    HttpExchange(const QUrl& url, const HttpHeaders& headers, std::chrono::milliseconds timeout,
                 HttpClient::ReplyHandler done, QObject* parent)
        : QObject(parent), socket_(new QTcpSocket(this)), done_(std::move(done))
    {
        QString target = url.path(QUrl::FullyEncoded);
        if (target.isEmpty()) target = QStringLiteral("/");
        if (url.hasQuery()) target += '?' + url.query(QUrl::FullyEncoded);
        request_ = httpGetRequest(target.toStdString(), url.authority(QUrl::FullyEncoded).toStdString(), headers);

        connect(&timer_, &QTimer::timeout, this, [this] { finish(failedReply("no reply within the time limit")); });
        connect(socket_, &QTcpSocket::connected, this,
                [this] { socket_->write(request_.data(), qint64(request_.size())); });
        connect(socket_, &QTcpSocket::readyRead, this, &HttpExchange::readAvailable);
        connect(socket_, &QTcpSocket::disconnected, this, &HttpExchange::serverClosed);
        connect(socket_, &QTcpSocket::errorOccurred, this, [this](QAbstractSocket::SocketError error) {
            if (error == QAbstractSocket::RemoteHostClosedError) return serverClosed();
            finish(failedReply(socket_->errorString().toStdString()));
        });

        timer_.setSingleShot(true);
        timer_.start(timeout);
        // Straight to the host: a proxy of the desktop would see the request.
        socket_->setProxy(QNetworkProxy::NoProxy);
        // Connected from the event loop: Windows can refuse a connection to
        // this machine within connectToHost, and no reply may come before
        // get() has returned.
        QTimer::singleShot(
            0, this, [this, host = url.host(), port = quint16(url.port(80))] { socket_->connectToHost(host, port); });
    }

    ~HttpExchange() override
    {
        // Closing the socket below must not report anything any more.
        finished_ = true;
        socket_->disconnect(this);
    }

private:
    void readAvailable()
    {
        received_ += socket_->readAll().toStdString();
        if (received_.size() > kMaxHttpResponseBytes) return finish(failedReply("the reply is too long"));
        if (httpResponseComplete(received_)) finish(parseHttpResponse(received_));
    }

    void serverClosed()
    {
        if (finished_) return;
        readAvailable();
        if (!finished_) finish(parseHttpResponse(received_));
    }

    void finish(const HttpReply& reply)
    {
        if (finished_) return;
        finished_ = true;
        timer_.stop();
        socket_->abort();
        deleteLater();
        done_(reply);
    }

    QTcpSocket* socket_;
    QTimer timer_;
    std::string request_;
    std::string received_;
    HttpClient::ReplyHandler done_;
    bool finished_ = false;
};

} // namespace

QtHttpClient::QtHttpClient(std::chrono::milliseconds timeout, QObject* parent) : QObject(parent), timeout_(timeout)
{
}

QtHttpClient::~QtHttpClient() = default;

void QtHttpClient::get(const std::string& url, const HttpHeaders& headers, ReplyHandler done)
{
    const QUrl address(QString::fromStdString(url), QUrl::StrictMode);
    if (!address.isValid() || address.scheme() != QLatin1String("http") || address.host().isEmpty()) {
        // Reported from the event loop, as every reply is.
        QTimer::singleShot(0, this,
                           [done = std::move(done), url] { done(failedReply("not an http address: " + url)); });
        return;
    }
    new HttpExchange(address, headers, timeout_, std::move(done), this);
}

} // namespace tessera
