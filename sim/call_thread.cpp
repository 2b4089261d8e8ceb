// The worker thread of a strategy's calls and the owner's wait, which carries out its requests and pumps events.
#include "sim/call_thread.h"

#include <chrono>

namespace sim {

namespace {

// How long a side watches for the other's answer before it sleeps: a wake from sleep costs tens of
// microseconds, about what a call of a strategy takes.
constexpr auto kWatch = std::chrono::microseconds(50);

// Watches `signal` until it moves from `seen` or kWatch has passed, without the lock.
void Watch(const std::atomic<unsigned>& signal, unsigned seen) {
  const auto until = std::chrono::steady_clock::now() + kWatch;
  for (int i = 0;; ++i) {
    if (signal.load(std::memory_order_acquire) != seen) return;
    // The clock is read in one turn of 64 (i = 63, 127, ...), so a turn mostly costs one atomic
    // load and a pause, and the watch may run a few turns past kWatch.
    if ((i & 63) == 63 && std::chrono::steady_clock::now() >= until) return;
#if defined(__x86_64__) || defined(__i386__)
    __builtin_ia32_pause();
#endif
  }
}

}  // namespace

// worker_ is the last member declared, so the mutex, the signals and the flags exist before Work
// starts to use them.
CallThread::CallThread(std::function<bool()> pump) : pump_(std::move(pump)), worker_([this] { Work(); }) {}

CallThread::~CallThread() {
  {
    const std::lock_guard<std::mutex> lock(m_);
    quit_ = true;
    ++workerSignal_;
  }
  workerWakes_.notify_all();
  worker_.join();
}

void CallThread::Work() {
  std::unique_lock<std::mutex> lock(m_);
  for (;;) {
    if (!quit_ && job_ == nullptr) {
      const unsigned seen = workerSignal_.load();
      lock.unlock();
      Watch(workerSignal_, seen);
      lock.lock();
    }
    workerWakes_.wait(lock, [this] { return quit_ || job_ != nullptr; });
    // A waiting job goes before quit_: the thread ends only when there is none left to start.
    if (job_ == nullptr) return;
    const std::function<void()>* job = job_;
    // Cleared before the job runs, so the next turn does not take it again. The job itself lives
    // in Run's caller, which stays in Run until jobDone_ is set.
    job_ = nullptr;
    lock.unlock();
    std::exception_ptr error;
    try {
      (*job)();
    } catch (...) {
      error = std::current_exception();
    }
    lock.lock();
    jobError_ = error;
    jobDone_ = true;
    ++ownerSignal_;
    ownerWakes_.notify_all();
  }
}

void CallThread::Run(const std::function<void()>& job, bool pumping) {
  using Clock = std::chrono::steady_clock;
  std::unique_lock<std::mutex> lock(m_);
  job_ = &job;
  jobDone_ = false;
  jobError_ = nullptr;
  ++workerSignal_;
  workerWakes_.notify_all();
  Clock::time_point nextPump = Clock::now() + std::chrono::milliseconds(kPumpMs);
  for (;;) {
    if (!jobDone_ && request_ == nullptr) {
      const unsigned seen = ownerSignal_.load();
      lock.unlock();
      Watch(ownerSignal_, seen);
      lock.lock();
    }
    ownerWakes_.wait_until(lock, nextPump, [this] { return jobDone_ || request_ != nullptr; });
    // A request is answered before jobDone_ is looked at, as the job that made it sleeps in
    // OnOwner until answered_ is set. Refused or failed, it is answered all the same, or both
    // threads would wait for good.
    if (request_ != nullptr) {
      const std::function<void()>* request = request_;
      request_ = nullptr;
      std::exception_ptr error;
      const bool refused = StopAsked();
      if (!refused) {
        lock.unlock();
        try {
          (*request)();
        } catch (...) {
          error = std::current_exception();
        }
        lock.lock();
      }
      requestError_ = error;
      refused_ = refused;
      answered_ = true;
      ++workerSignal_;
      workerWakes_.notify_all();
    }
    if (jobDone_) break;
    if (Clock::now() < nextPump) continue;
    if (pumping) {
      lock.unlock();
      // Nothing sets stopAsked_ back, so the requests of later Runs are refused too.
      if (!pump_()) stopAsked_.store(true, std::memory_order_relaxed);
      lock.lock();
    }
    nextPump = Clock::now() + std::chrono::milliseconds(kPumpMs);
  }
  const std::exception_ptr error = jobError_;
  jobError_ = nullptr;
  lock.unlock();
  if (error) std::rethrow_exception(error);
}

bool CallThread::OnOwner(const std::function<void()>& request) {
  std::unique_lock<std::mutex> lock(m_);
  request_ = &request;
  answered_ = false;
  ++ownerSignal_;
  ownerWakes_.notify_all();
  // Read under m_, before the owner can answer: the answer then moves the signal from `seen` and
  // ends the watch at once. The wait below decides by answered_ alone, so a signal raised for
  // another reason does no harm.
  const unsigned seen = workerSignal_.load();
  lock.unlock();
  Watch(workerSignal_, seen);
  lock.lock();
  workerWakes_.wait(lock, [this] { return answered_; });
  const std::exception_ptr error = requestError_;
  requestError_ = nullptr;
  const bool refused = refused_;
  lock.unlock();
  if (error) std::rethrow_exception(error);
  return !refused;
}

}  // namespace sim
