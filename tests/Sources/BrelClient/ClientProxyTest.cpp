// Proxy choice: "https_proxy" first, else the system's proxy configuration.
#include "Client.h"
#include "ContentService.h"
#include "LogCapture.h"
#include "Request.h"
#include "RequestTestNetwork.h"

#include <QHostAddress>
#include <QTcpServer>
#include <QTcpSocket>

#include <gtest/gtest.h>

#include <memory>
#include <sstream>

using Brel::IResponse;

namespace {

// An HTTP proxy that asks for Basic credentials, then refuses the tunnel; it
// keeps the head of every request it saw.
class RefusingProxy : public QObject {
public:
    bool Listen(quint16 port = 0)
    {
        connect(&server_, &QTcpServer::newConnection, this, &RefusingProxy::Accept);
        return server_.listen(QHostAddress::LocalHost, port);
    }
    quint16 Port() const { return server_.serverPort(); }
    QList<QByteArray> heads;

private:
    void Accept()
    {
        while (QTcpSocket* socket = server_.nextPendingConnection()) {
            socket->setParent(this);
            connect(socket, &QTcpSocket::readyRead, this, [this, socket] { Answer(socket); });
        }
    }
    void Answer(QTcpSocket* socket)
    {
        QByteArray& head = buffers_[socket];
        head += socket->readAll();
        if (!head.contains("\r\n\r\n"))
            return;
        heads << head;
        socket->write(head.contains("Proxy-Authorization:")
                ? "HTTP/1.1 403 Forbidden\r\nContent-Length: 0\r\nConnection: close\r\n\r\n"
                : "HTTP/1.1 407 Proxy Authentication Required\r\nProxy-Authenticate: Basic realm=\"t\"\r\n"
                  "Content-Length: 0\r\nConnection: close\r\n\r\n");
        socket->disconnectFromHost();
        head.clear();
    }

    QTcpServer server_;
    QMap<QTcpSocket*, QByteArray> buffers_;
};

class ClientProxyTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ClearProxyEnvironment();
        ASSERT_TRUE(service.Start());
    }

    IResponse::Result RunRoots()
    {
        Brel::Client client(service.BaseUrl().toStdString(), service.Key());
        std::unique_ptr<Brel::Request> request(static_cast<Brel::Request*>(client.GetAllRoots(&out, &response)));
        request->SetTimeout(3000);
        request->SetRetryWindowLength(200);
        request->SetRetryPause(50);
        request->Send();
        return FirstResult(response);
    }

    bool Tunnelled(const RefusingProxy& proxy, bool withCredentials) const
    {
        const QByteArray connect = "CONNECT 127.0.0.1:" + QByteArray::number(service.Port());
        const QByteArray credentials = "Proxy-Authorization: Basic " + QByteArray("user:secret").toBase64();
        for (const QByteArray& head : proxy.heads) {
            if (head.startsWith(connect) && (!withCredentials || head.contains(credentials)))
                return true;
        }
        return false;
    }

    ContentService service;
    RecordingResponse response;
    std::ostringstream out;
    LogCapture log;
};

} // namespace

TEST_F(ClientProxyTest, HttpsProxyWithCredentialsCarriesEveryRequest)
{
    RefusingProxy proxy;
    ASSERT_TRUE(proxy.Listen());
    ::setenv("https_proxy", QString("http://user:secret@127.0.0.1:%1").arg(proxy.Port()).toUtf8().constData(), 1);
    ::setenv("http_proxy", "http://127.0.0.2:9", 1); // the system's proxy is not consulted
    EXPECT_NE(RunRoots(), IResponse::Ok); // the proxy refuses the tunnel
    EXPECT_TRUE(Tunnelled(proxy, true));
    EXPECT_TRUE(service.RequestLog().isEmpty());
    EXPECT_EQ(log.Count(Log::Info, "Setting proxy to: 127.0.0.1"), 1);
    for (const auto& record : log.Records())
        EXPECT_EQ(record.message.find("secret"), std::string::npos) << record.message;
}

TEST_F(ClientProxyTest, HttpsProxyWithoutSchemeOrPort)
{
    RefusingProxy proxy;
    ASSERT_TRUE(proxy.Listen());
    ::setenv("https_proxy", QString("127.0.0.1:%1").arg(proxy.Port()).toUtf8().constData(), 1);
    RunRoots();
    EXPECT_TRUE(Tunnelled(proxy, false));

    response.results.clear();
    RefusingProxy standard;
    const bool listening = standard.Listen(1080);
    ::setenv("https_proxy", "http://127.0.0.1", 1);
    RunRoots();
    EXPECT_EQ(log.Count(Log::Warning, "No port in https_proxy, using port 1080"), 1);
    if (listening) {
        EXPECT_TRUE(Tunnelled(standard, false));
    }
}

TEST_F(ClientProxyTest, HttpsProxyWithoutHostIsIgnored)
{
    ::setenv("https_proxy", "http://:3128", 1);
    EXPECT_EQ(RunRoots(), IResponse::Ok);
    EXPECT_EQ(log.Count(Log::Warning, "Ignoring https_proxy, it names no host"), 1);
    EXPECT_EQ(log.Count(Log::Info, "Setting proxy to: "), 0);
    EXPECT_EQ(service.RequestLog().size(), 1);
}

TEST_F(ClientProxyTest, SystemProxyIsUsedOnlyWhenItNamesAHost)
{
    EXPECT_EQ(RunRoots(), IResponse::Ok);
    EXPECT_EQ(log.Count(Log::Info, "Setting proxy to: "), 0);

    response.results.clear();
    RefusingProxy proxy;
    ASSERT_TRUE(proxy.Listen());
    ::setenv("http_proxy", QString("http://127.0.0.1:%1").arg(proxy.Port()).toUtf8().constData(), 1);
    EXPECT_EQ(RunRoots(), IResponse::ServerError);
    EXPECT_TRUE(Tunnelled(proxy, false));
    EXPECT_EQ(log.Count(Log::Info, "Setting proxy to: 127.0.0.1"), 1);
}
