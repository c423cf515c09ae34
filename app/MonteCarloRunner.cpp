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
    FWorker =
        std::thread([this, input = std::move(input), copy, cancel = FCancel, generation]() mutable {
            input.Engine = copy.get();
            input.Cancel = cancel.get();
            std::optional<measure::TMonteCarloResult> result;
            std::optional<QString> failure;
            try {
                result = measure::RunMonteCarlo(input);
            } catch (const std::exception& e) {
                failure = QString::fromUtf8(e.what());
            }
            {
                const std::lock_guard lock(FLock);
                if (generation == FGeneration) {
                    FResult = result;
                    FFailure = failure;
                }
            }
            // Queued to this object: dropped by Qt when the runner is gone by then.
            QMetaObject::invokeMethod(
                this, [this, generation] { Deliver(generation); }, Qt::QueuedConnection);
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
    std::optional<QString> failure;
    {
        const std::lock_guard lock(FLock);
        if (generation != FGeneration || FDelivered || (!FResult && !FFailure))
            return;
        result.swap(FResult);
        failure.swap(FFailure);
    }
    FDelivered = true;
    if (FWorker.joinable())
        FWorker.join();
    if (failure)
        emit Failed(*failure);
    else if (!result->Cancelled)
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
        FFailure.reset();
    }
    FDelivered = true;
}
