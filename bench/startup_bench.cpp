// Measures start-up to the main window shown: the QApplication, the start-up
// sequence in a fresh home folder, every window created, the main window shown
// and painted once. Prints the median of several runs in milliseconds.
#include <QApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <vector>

#include "app/configurator.h"
#include "app/main_window.h"
#include "../tests/support/recording_services.h"

int main(int argc, char** argv)
{
    QElapsedTimer applicationTimer;
    applicationTimer.start();
    QApplication application(argc, argv);
    const qint64 applicationMs = applicationTimer.elapsed();

    std::vector<double> runs;
    for (int run = 0; run < 15; ++run) {
        QTemporaryDir home;
        tessera::RecordingServices recording;
        QElapsedTimer timer;
        timer.start();
        {
            tessera::Configurator configurator(home.path(), recording.services());
            configurator.mainWindow().show();
            configurator.mainWindow().repaint();
            QApplication::processEvents();
            runs.push_back(static_cast<double>(timer.nsecsElapsed()) / 1e6);
            configurator.mainWindow().hide();
        }
    }
    std::sort(runs.begin(), runs.end());
    std::printf("QApplication created in %lld ms\n", static_cast<long long>(applicationMs));
    std::printf("start-up to main window shown: median %.2f ms, min %.2f ms, max %.2f ms (%zu runs)\n",
                runs[runs.size() / 2], runs.front(), runs.back(), runs.size());
    return 0;
}
