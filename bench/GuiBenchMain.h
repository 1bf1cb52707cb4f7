#pragma once

#include <benchmark/benchmark.h>

#include "DialogRunner.h"
#include "MainWindow.h"
#include "RecentFileList.h"

#include <QApplication>
#include <QSettings>
#include <QTemporaryDir>

#include <functional>

// A designer window with settings of its own, for benchmarks that drive the real surface.
struct BenchDesigner {
    QTemporaryDir dir;
    QSettings settings{dir.filePath(QStringLiteral("s.ini")), QSettings::IniFormat};
    ovra::DialogRunner runner;
    ovra::RecentFileList recent{settings};
    ovra::MainWindow frame{settings, runner, recent, "windows-1252"};
};

// The main of benchmarks that draw: an application object on the offscreen platform.
// `beforeExit` destroys what the benchmarks kept of widgets while the application still lives.
inline int runGuiBenchmarks(int argc, char** argv, const std::function<void()>& beforeExit = {}) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    if (beforeExit)
        beforeExit();
    benchmark::Shutdown();
    return 0;
}
