#pragma once

#include <benchmark/benchmark.h>

#include <QApplication>

// The main of benchmarks that draw: an application object on the offscreen platform.
inline int runGuiBenchmarks(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
