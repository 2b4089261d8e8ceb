// A strategy's calls on a thread of their own, so that the thread whose table they act on goes on handling its events.
#pragma once

#include <atomic>
#include <condition_variable>
#include <exception>
#include <functional>
#include <mutex>
#include <thread>

namespace sim {

// The worker runs one job at a time for the owner (the thread that made it, whose table the jobs act on).
// What a job asks of the table goes back to the owner as a request, carried out there while the owner
// waits for the job; meanwhile the owner handles its own events through `pump`.
class CallThread {
 public:
  // The most time the owner waits for a job between two calls of `pump`.
  static constexpr int kPumpMs = 20;

  // `pump` handles the owner's pending events without waiting for more, and says whether the jobs may go
  // on: false once the player has stopped them.
  explicit CallThread(std::function<bool()> pump);
  ~CallThread();
  CallThread(const CallThread&) = delete;
  CallThread& operator=(const CallThread&) = delete;

  // Runs `job` on the worker and waits for it, carrying out its requests and, with `pumping`, calling
  // `pump` every kPumpMs of a job that takes longer. Once `pump` says stop, StopAsked() is true (the job in
  // progress looks at it to end soon), every request from then on is refused and Run waits on for the job.
  // What the job threw is thrown here.
  void Run(const std::function<void()>& job, bool pumping = true);
  // On the worker, inside a job: `request` carried out on the owner's thread; false, and not carried out,
  // once the jobs are stopped. What it threw is thrown here.
  bool OnOwner(const std::function<void()>& request);
  // The player has stopped the jobs; safe to read on any thread and in a signal handler.
  bool StopAsked() const { return stopAsked_.load(std::memory_order_relaxed); }

 private:
  void Work();

  std::function<bool()> pump_;
  std::mutex m_;
  // Raised, under m_, whenever the owner (or the worker) is given something to look at: a waiting side
  // first watches it for a moment before it sleeps, as the other side's answer mostly comes at once.
  std::atomic<unsigned> ownerSignal_{0}, workerSignal_{0};
  std::condition_variable ownerWakes_, workerWakes_;
  const std::function<void()>* job_ = nullptr;  // the job the worker is to run, until it starts it
  bool jobDone_ = false;
  std::exception_ptr jobError_;
  const std::function<void()>* request_ = nullptr;  // the request the owner is to carry out
  bool answered_ = false, refused_ = false;
  std::exception_ptr requestError_;
  bool quit_ = false;
  std::atomic<bool> stopAsked_{false};
  static_assert(std::atomic<bool>::is_always_lock_free, "read in a signal handler");
  std::thread worker_;
};

}  // namespace sim
