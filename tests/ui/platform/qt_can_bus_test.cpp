#include <QCanBusFrame>
#include <QSignalSpy>
#include <QTest>

#include "ui/platform/qt_can_bus.h"
#include "virtual_can_sender.h"

using namespace tessera;

namespace {

// Every frame handed over, gathered.
struct Heard {
    std::vector<CanFrame> frames;
    std::uint64_t canFd = 0;
    std::uint64_t errors = 0;

    void listen(WindowCanBus& bus)
    {
        QObject::connect(&bus, &WindowCanBus::framesReceived, &bus, [this](const ReceivedFrames& received) {
            frames.insert(frames.end(), received.frames.begin(), received.frames.end());
            canFd += received.canFdFrames;
            errors += received.errorFrames;
        });
    }
};

// An adapter of the program listening to the sender's bus, its frames gathered; null when it could not.
std::unique_ptr<WindowCanBus> listening(VirtualCanSender& sender, Heard& heard, std::uint32_t bitRate)
{
    if (!sender.connect()) return nullptr;
    std::unique_ptr<WindowCanBus> bus = QtCanBuses().create();
    heard.listen(*bus);
    QString reason;
    if (!bus->open("virtualcan", sender.interfaceName(), bitRate, reason)) {
        qWarning("%s", qPrintable(reason));
        return nullptr;
    }
    // Until the listener has joined the bus, frames played go to nobody.
    QTest::qWait(100);
    return bus;
}

} // namespace

class QtCanBusTest : public QObject {
    Q_OBJECT

private slots:
    void debiansPluginsAreFound()
    {
        QtCanBuses buses;
        const QStringList plugins = buses.plugins();
        QVERIFY2(plugins.contains("virtualcan"), qPrintable(plugins.join(", ")));
#ifdef Q_OS_LINUX
        QVERIFY(plugins.contains("socketcan"));
#endif
        // A SocketCAN interface keeps the bit rate `ip link` gave it; the other adapters take the configuration's.
        QVERIFY(!buses.setsBitRate("socketcan"));
        QVERIFY(buses.setsBitRate("peakcan"));
        QVERIFY(buses.setsBitRate("virtualcan"));
        QVERIFY(!buses.interfaces("virtualcan").isEmpty());
    }

    void framesOfQtAsTheCoreTakesThem_data()
    {
        QTest::addColumn<QCanBusFrame>("frame");
        QTest::addColumn<int>("kind");
        QTest::addColumn<quint32>("identifier");
        QTest::addColumn<bool>("extended");
        QTest::addColumn<bool>("remote");
        QTest::addColumn<int>("length");

        const auto withFormat = [](QCanBusFrame frame, bool extended) {
            frame.setExtendedFrameFormat(extended);
            return frame;
        };
        QTest::newRow("11-bit data") << QCanBusFrame(0x181, QByteArray::fromHex("1122")) << 0 << 0x181u << false
                                     << false << 2;
        QTest::newRow("29-bit data") << withFormat(QCanBusFrame(0x18FF5001, QByteArray::fromHex("0102030405060708")),
                                                   true)
                                     << 0 << 0x18FF5001u << true << false << 8;
        QTest::newRow("no data byte") << QCanBusFrame(0x7FF, QByteArray()) << 0 << 0x7FFu << false << false << 0;
        QCanBusFrame remote(QCanBusFrame::RemoteRequestFrame);
        remote.setFrameId(0x300);
        // A remote request's payload only says how many bytes it asks for.
        remote.setPayload(QByteArray(4, '\0'));
        QTest::newRow("remote request, DLC 4") << remote << 0 << 0x300u << false << true << 4;
        QCanBusFrame fd(0x123, QByteArray(12, 'x'));
        fd.setFlexibleDataRateFormat(true);
        QTest::newRow("CAN FD") << fd << 1 << 0u << false << false << 0;
        QTest::newRow("error frame") << QCanBusFrame(QCanBusFrame::ErrorFrame) << 2 << 0u << false << false << 0;
        // Qt marks a frame of more than 8 bytes as CAN FD itself.
        QTest::newRow("nine bytes") << QCanBusFrame(0x123, QByteArray(9, 'x')) << 1 << 0u << false << false << 0;
    }
    void framesOfQtAsTheCoreTakesThem()
    {
        QFETCH(QCanBusFrame, frame);
        QFETCH(int, kind);
        QtFrameKind found = QtFrameKind::Classic;
        const std::optional<CanFrame> taken = canFrameOf(frame, found);
        QCOMPARE(static_cast<int>(found), kind);
        QCOMPARE(taken.has_value(), kind == 0);
        if (!taken) return;
        QTEST(taken->identifier, "identifier");
        QTEST(taken->extended, "extended");
        QTEST(taken->remote, "remote");
        QTEST(static_cast<int>(taken->length), "length");
        const QByteArray payload = frame.payload();
        for (int i = 0; i < taken->length && !taken->remote; ++i)
            QCOMPARE(taken->data[static_cast<std::size_t>(i)], static_cast<std::uint8_t>(payload[i]));
        // A frame the adapter did not stamp gets the time it was handed over.
        QVERIFY(taken->time > 0);
    }

    void listensToTheVirtualBusOnLoopback()
    {
        VirtualCanSender sender;
        Heard heard;
        const std::unique_ptr<WindowCanBus> bus = listening(sender, heard, 250000);
        QVERIFY(bus && bus->isOpen());

        QCanBusFrame fd(0x124, QByteArray(16, 'x'));
        fd.setFlexibleDataRateFormat(true);
        QVERIFY(sender.play({VirtualCanSender::frame(0x181, QByteArray::fromHex("3412")),
                             VirtualCanSender::frame(0x18FF5001, QByteArray::fromHex("7856"), true), fd,
                             VirtualCanSender::frame(0x555, QByteArray::fromHex("0102030405060708"))}));
        QTRY_COMPARE(heard.frames.size() + heard.canFd, std::size_t{4});
        QCOMPARE(heard.canFd, 1u);
        QCOMPARE(heard.frames[0].identifier, 0x181u);
        QCOMPARE(heard.frames[0].length, 2);
        QCOMPARE(heard.frames[0].data[0], 0x34);
        QCOMPARE(heard.frames[1].identifier, 0x18FF5001u);
        QVERIFY(heard.frames[1].extended);
        QCOMPARE(heard.frames[2].identifier, 0x555u);
        QCOMPARE(heard.frames[2].data[7], 0x08);

        bus->close();
        QVERIFY(!bus->isOpen());
        QVERIFY(sender.send(VirtualCanSender::frame(0x181, QByteArray::fromHex("00"))));
        QTest::qWait(50);
        QCOMPARE(heard.frames.size(), std::size_t{3});
    }

    void aBurstOf5000FramesArrivesWhole()
    {
        VirtualCanSender sender;
        Heard heard;
        const std::unique_ptr<WindowCanBus> bus = listening(sender, heard, 0);
        QVERIFY(bus);
        std::vector<QCanBusFrame> burst;
        for (quint32 i = 0; i < 5000; ++i) {
            QByteArray data(4, '\0');
            data[0] = static_cast<char>(i >> 8);
            data[1] = static_cast<char>(i);
            burst.push_back(VirtualCanSender::frame(0x100 + i % 16, data));
        }
        QVERIFY(sender.play(burst));
        QTRY_COMPARE_WITH_TIMEOUT(heard.frames.size(), std::size_t{5000}, 20000);
        // In the order played.
        for (std::size_t i = 0; i < heard.frames.size(); ++i) {
            QCOMPARE((heard.frames[i].data[0] << 8) | heard.frames[i].data[1], static_cast<int>(i));
        }
    }

    void anInterfaceThatCannotBeOpenedSaysWhy()
    {
        QtCanBuses buses;
        std::unique_ptr<WindowCanBus> bus = buses.create();
        QString reason;
        QVERIFY(!bus->open("no-such-plugin", "can0", 0, reason));
        QVERIFY(!reason.isEmpty());
        QVERIFY(!bus->isOpen());
        reason.clear();
        // No SocketCAN interface of that name on any machine.
        QVERIFY(!bus->open("socketcan", "tessera-none", 0, reason));
        QVERIFY(!reason.isEmpty());
        QVERIFY(!bus->isOpen());
    }
};

QTEST_MAIN(QtCanBusTest)
#include "qt_can_bus_test.moc"
