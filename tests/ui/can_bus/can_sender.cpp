// Plays frames on Qt's virtual CAN bus for the walks and the README's
// pictures: PLANT's two receive frames and one frame PLANT does not know,
// every 100 ms, until stopped.
//
//   tessera_can_sender PORT [SECONDS]
//
// The bus is tcp://127.0.0.1:PORT/can0; this program starts its server, so
// listeners started later join it. Only 127.0.0.1 is ever used.
#include <QCanBus>
#include <QCanBusDevice>
#include <QCanBusFrame>
#include <QCoreApplication>
#include <QTimer>

#include <cstdio>
#include <memory>

int main(int argc, char** argv)
{
    QCoreApplication application(argc, argv);
    const QStringList arguments = application.arguments();
    bool portGiven = false;
    const uint port = arguments.size() > 1 ? arguments[1].toUInt(&portGiven) : 0;
    if (!portGiven || port == 0 || port > 65535) {
        std::fprintf(stderr, "usage: tessera_can_sender PORT [SECONDS]\n");
        return 64;
    }
    const int seconds = arguments.size() > 2 ? arguments[2].toInt() : 0;
    QString error;
    std::unique_ptr<QCanBusDevice> device(QCanBus::instance()->createDevice(
        QStringLiteral("virtualcan"), QStringLiteral("tcp://127.0.0.1:%1/can0").arg(port), &error));
    if (!device || !device->connectDevice()) {
        std::fprintf(stderr, "tessera_can_sender: %s\n", qPrintable(device ? device->errorString() : error));
        return 1;
    }
    quint16 counter = 0;
    QTimer timer;
    QObject::connect(&timer, &QTimer::timeout, [&] {
        if (device->state() != QCanBusDevice::ConnectedState) return;
        ++counter;
        const QByteArray low = QByteArray::fromHex("3412");
        QCanBusFrame high(0x18FF5001, QByteArray::fromHex("7856"));
        high.setExtendedFrameFormat(true);
        QByteArray unknown = QByteArray::fromHex("0102030405");
        unknown[4] = static_cast<char>(counter);
        device->writeFrame(QCanBusFrame(0x181, low));
        device->writeFrame(high);
        device->writeFrame(QCanBusFrame(0x555, unknown));
    });
    timer.start(100);
    if (seconds > 0) QTimer::singleShot(seconds * 1000, &application, &QCoreApplication::quit);
    return application.exec();
}
