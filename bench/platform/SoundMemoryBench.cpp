// Memory a sound player holds around playing a large WAV file into the sound
// server: the heap in use (mallinfo2: the arena and the large blocks mapped
// on their own) and the resident memory (VmRSS) at rest, while the sound
// plays, after it is stopped, after a short sound played to its end, and
// after an opening of a large file that failed. A player at rest holds no
// sound, so each figure after comes back to the one at rest.
//
//   bench_sound_memory [MiB of the large sound, default 48]
//
// Prints one line per moment, "<moment> <heap MiB> <VmRSS MiB>", and fails
// when a player at rest holds more than 1 MiB of heap beyond the first
// figure. Needs a sound server with an output (the end-to-end test
// sound_memory runs it on a private PulseAudio with a null sink).
#include <malloc.h>

#include <QDeadlineTimer>
#include <QFile>
#include <QGuiApplication>
#include <QTemporaryDir>
#include <cstdio>
#include <cstdlib>
#include <memory>

#include "platform/core/Errors.h"
#include "platform/services/RealSound.h"
#include "tests/support/WaveFile.h"

namespace {

double Mib(double bytes)
{
    return bytes / (1024.0 * 1024.0);
}

double HeapMib()
{
    const struct mallinfo2 info = mallinfo2();
    return Mib(double(info.uordblks) + double(info.hblkhd));
}

double RssMib()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly)) return -1;
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith("VmRSS:")) return line.mid(6).trimmed().split(' ').value(0).toDouble() / 1024.0;
    return -1;
}

// A PCM WAV file of `seconds` of a quiet tone, 16 bits, stereo, 48 kHz; its
// header claims `claimExtra` bytes more than it holds.
void WriteWave(const QString& path, double seconds, quint32 claimExtra = 0)
{
    const quint32 rate = 48000, channels = 2;
    const quint32 frames = quint32(seconds * rate);
    QByteArray data(qsizetype(frames) * channels * 2, Qt::Uninitialized);
    auto* samples = reinterpret_cast<qint16*>(data.data());
    for (quint32 i = 0; i < frames * channels; ++i) samples[i] = qint16((i / channels) % 100 < 50 ? 800 : -800);
    const QByteArray wav = testsupport::PcmWaveHeader(quint32(data.size()), rate, quint16(channels), claimExtra);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(wav) != wav.size() || file.write(data) != data.size()) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
        std::exit(2);
    }
}

void RunFor(int ms)
{
    const QDeadlineTimer deadline(ms);
    while (!deadline.hasExpired()) QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
}

struct Moment {
    const char* name;
    double heap;
    double rss;
};

Moment Measure(const char* name)
{
    malloc_trim(0);
    return {name, HeapMib(), RssMib()};
}

}  // namespace

int main(int argc, char* argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const int mib = argc > 1 ? std::atoi(argv[1]) : 48;
    const double largeSeconds = mib * 1024.0 * 1024.0 / (48000 * 2 * 2);

    QTemporaryDir dir;
    const QString large = dir.filePath(QStringLiteral("large.wav"));
    const QString shortSound = dir.filePath(QStringLiteral("short.wav"));
    const QString broken = dir.filePath(QStringLiteral("broken.wav"));
    WriteWave(large, largeSeconds);
    WriteWave(shortSound, 2.0);
    WriteWave(broken, largeSeconds, 1024);  // its data cut short

    plat::QtSoundFactory factory;
    std::unique_ptr<plat::ISoundPlayer> player = factory.CreatePlayer();
    QString lateFailure;
    player->OnLateFailure([&](const QString& text) { lateFailure = text; });
    const auto play = [&](const QString& path) {
        player->SetFileName(path);
        player->Open();
        player->Play();
    };
    const auto playToEnd = [&](const QString& path) {
        play(path);
        const QDeadlineTimer deadline(15000);
        while (player->IsOpen() && !deadline.hasExpired()) QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        RunFor(300);
        return !player->IsOpen();
    };

    try {
        // Once first, so that the sound server's connection and the sound
        // module are in place before the figure at rest.
        playToEnd(shortSound);
        player->Stop();
        RunFor(300);
        std::vector<Moment> moments{Measure("at-rest")};
        play(large);
        RunFor(1000);
        moments.push_back(Measure("playing"));
        player->Stop();
        RunFor(300);
        moments.push_back(Measure("stopped"));
        const bool ended = playToEnd(shortSound);
        moments.push_back(Measure("played-to-end"));
        bool failed = false;
        try {
            play(broken);
        } catch (const plat::ESoundError&) {
            failed = true;
        }
        moments.push_back(Measure("failed-opening"));

        std::printf("%-16s %10s %10s\n", "moment", "heap MiB", "VmRSS MiB");
        for (const Moment& m : moments) std::printf("%-16s %10.2f %10.2f\n", m.name, m.heap, m.rss);
        int status = 0;
        if (!lateFailure.isEmpty()) {
            std::printf("FAIL: the sound did not play: %s\n", qPrintable(lateFailure));
            status = 1;
        }
        if (moments[1].heap - moments[0].heap < mib * 0.9) {
            std::printf("FAIL: the large sound was not held while it played\n");
            status = 1;
        }
        if (!ended || !failed) {
            std::printf("FAIL: %s\n", !ended ? "the short sound did not end" : "the broken sound opened");
            status = 1;
        }
        for (std::size_t i = 2; i < moments.size(); ++i)
            if (moments[i].heap - moments[0].heap > 1.0) {
                std::printf("FAIL: %s holds %.2f MiB more than at rest\n", moments[i].name,
                            moments[i].heap - moments[0].heap);
                status = 1;
            }
        return status;
    } catch (const plat::ESoundError& e) {
        std::printf("FAIL: %s\n", e.what());
        return 1;
    }
}
