#pragma once

#include "formula/MathPars.h"
#include "measure/MonteCarlo.h"

#include <QObject>
#include <QString>
#include <atomic>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>

// Runs the Monte-Carlo check away from the window's thread, so the window stays responsive,
// and hands the result back on that thread. A new start abandons the run before it.
class TMonteCarloRunner : public QObject
{
    Q_OBJECT

public:
    explicit TMonteCarloRunner(QObject* parent = nullptr);
    ~TMonteCarloRunner() override;

    // Starts the check of input on its own copy of engine, which holds the formula.
    void Start(measure::TMonteCarloInput input, const formula::TMathParser& engine);
    // Abandons the run, if any; no result of it arrives.
    void Cancel();
    // Waits for the run, if any, and hands its result over now.
    void Wait();

signals:
    void Finished(const measure::TMonteCarloResult& result);
    void Failed(const QString& reason);  // the check itself failed (out of memory, say)

private:
    void Deliver(unsigned generation);
    void Stop();

    std::thread FWorker;
    std::shared_ptr<std::atomic<bool>> FCancel;
    std::mutex FLock;
    std::optional<measure::TMonteCarloResult> FResult;  // of the current run, once done
    std::optional<QString> FFailure;                    // or why it could not be done
    unsigned FGeneration = 0;
    bool FDelivered = true;
};
