#include "app/MonteCarloRunner.h"

TMonteCarloRunner::TMonteCarloRunner(QObject* parent) : QObject(parent) {}

TMonteCarloRunner::~TMonteCarloRunner()
{
    Stop();
}

void TMonteCarloRunner::Start(measure::TMonteCarloInput input, const formula::TMathParser& engine)
{
    Stop();
    const unsigned generation = ++FGeneration;
    FDelivered = false;
    FCancel = std::make_shared<std::atomic<bool>>(false);
    auto copy = std::make_shared<formula::TMathParser>(engine);
    FWorker = std::thread([this, input = std::move(input), copy, cancel = FCancel,
                           generation]() mutable {
        input.Engine = copy.get();
        input.Cancel = cancel.get();
        const measure::TMonteCarloResult result = measure::RunMonteCarlo(input);
        {
            const std::lock_guard lock(FLock);
            if (generation == FGeneration)
                FResult = result;
        }
        // Queued to this object: dropped by Qt when the runner is gone by then.
        QMetaObject::invokeMethod(this, [this, generation] { Deliver(generation); },
                                  Qt::QueuedConnection);
    });
}

void TMonteCarloRunner::Cancel()
{
    Stop();
}

void TMonteCarloRunner::Wait()
{
    if (FWorker.joinable())
        FWorker.join();
    Deliver(FGeneration);
}

void TMonteCarloRunner::Deliver(unsigned generation)
{
    std::optional<measure::TMonteCarloResult> result;
    {
        const std::lock_guard lock(FLock);
        if (generation != FGeneration || FDelivered || !FResult)
            return;
        result = FResult;
        FResult.reset();
    }
    FDelivered = true;
    if (FWorker.joinable())
        FWorker.join();
    if (!result->Cancelled)
        emit Finished(*result);
}

void TMonteCarloRunner::Stop()
{
    if (FCancel)
        FCancel->store(true);
    if (FWorker.joinable())
        FWorker.join();
    {
        const std::lock_guard lock(FLock);
        ++FGeneration;  // a queued delivery of the stopped run finds nothing to hand over
        FResult.reset();
    }
    FDelivered = true;
}
