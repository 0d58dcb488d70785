// The desktop's HTTP client: libcurl on one worker thread, requests answered in order.
#ifndef __EMSCRIPTEN__

#include <curl/curl.h>

#include <atomic>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>

#include "engine/platform/http_client.h"

namespace sky {

namespace {

// libcurl hands over the body in pieces, so each one is appended. Returning a count other than the
// bytes given would make libcurl abort the transfer.
size_t collect(char* data, size_t size, size_t n, void* out) {
  static_cast<std::string*>(out)->append(data, size * n);
  return size * n;
}

// The worker thread alone uses the curl handle, and callers reach it only through `jobs_`, guarded
// by `mutex_`. Completions run on the worker thread, so the client must not be destroyed from
// inside one: the destructor joins that thread.
class CurlHttpClient : public HttpClient {
 public:
  explicit CurlHttpClient(int timeoutSeconds) : timeout_(timeoutSeconds) {
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
    // Started in the body, once all members exist: `run()` uses the mutex, condition and queue,
    // which are declared after `worker_`.
    worker_ = std::thread([this] { run(); });
  }
  ~CurlHttpClient() override {
    {
      std::lock_guard lock(mutex_);
      // Set under the lock although it is atomic; otherwise the worker could test the flag, miss
      // the notification and sleep on, and the join would hang.
      stopping_ = true;
    }
    wake_.notify_one();
    worker_.join();
  }

  void send(HttpRequest request, std::function<void(HttpResponse)> done) override {
    {
      std::lock_guard lock(mutex_);
      jobs_.push_back({std::move(request), std::move(done)});
    }
    wake_.notify_one();
  }

 private:
  struct Job {
    HttpRequest request;
    std::function<void(HttpResponse)> done;
  };

  // Gives up a transfer under way once the client is going.
  static int progress(void* self, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
    return static_cast<CurlHttpClient*>(self)->stopping_ ? 1 : 0;
  }

  void run() {
    CURL* curl = curl_easy_init();
    for (;;) {
      Job job;
      {
        std::unique_lock lock(mutex_);
        wake_.wait(lock, [&] { return stopping_ || !jobs_.empty(); });
        // Stopping wins over waiting jobs: they are dropped without their `done` being called.
        if (stopping_) break;
        job = std::move(jobs_.front());
        jobs_.pop_front();
      }
      // Runs outside the lock, so `send` does not block during a transfer.
      HttpResponse r = perform(curl, job.request);
      if (!stopping_) job.done(std::move(r));
    }
    if (curl) curl_easy_cleanup(curl);
  }

  HttpResponse perform(CURL* curl, const HttpRequest& q) {
    HttpResponse r;
    if (!curl) {
      r.error = "libcurl could not start";
      return r;
    }
    // Clears the last request's options but keeps its connections open for reuse.
    curl_easy_reset(curl);
    curl_easy_setopt(curl, CURLOPT_URL, q.url.c_str());
    curl_easy_setopt(curl, CURLOPT_CUSTOMREQUEST, q.method.c_str());
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(curl, CURLOPT_TIMEOUT, long(timeout_));
    // A timeout of 30 allows 5 seconds to connect, a timeout of 3 allows 3.
    curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT, long(std::min(timeout_, 5)));
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, collect);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &r.body);
    // Without this libcurl would not call `progress`.
    curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, progress);
    curl_easy_setopt(curl, CURLOPT_XFERINFODATA, this);
    curl_slist* headers = curl_slist_append(nullptr, "Content-Type: application/json");
    std::string auth;
    if (!q.bearer.empty()) {
      auth = "Authorization: Bearer " + q.bearer;
      headers = curl_slist_append(headers, auth.c_str());
    }
    curl_easy_setopt(curl, CURLOPT_HTTPHEADER, headers);
    // An empty POST or PUT still gets a body of length 0. libcurl does not copy the bytes, so `q`
    // must outlive the transfer.
    if (!q.body.empty() || q.method == "POST" || q.method == "PUT") {
      curl_easy_setopt(curl, CURLOPT_POSTFIELDS, q.body.c_str());
      curl_easy_setopt(curl, CURLOPT_POSTFIELDSIZE, long(q.body.size()));
    }
    const CURLcode code = curl_easy_perform(curl);
    curl_slist_free_all(headers);
    // An HTTP error such as 404 is still CURLE_OK here and is reported through `status`, with
    // `error` left untouched.
    if (code != CURLE_OK) {
      r.body.clear();
      r.error = curl_easy_strerror(code);
      return r;
    }
    long status = 0;
    curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &status);
    r.status = static_cast<int>(status);
    return r;
  }

  int timeout_;
  std::thread worker_;
  std::mutex mutex_;
  std::condition_variable wake_;
  std::deque<Job> jobs_;
  std::atomic<bool> stopping_ = false;
};

}  // namespace

std::unique_ptr<HttpClient> makeHttpClient(int timeoutSeconds) {
  return std::make_unique<CurlHttpClient>(timeoutSeconds);
}

}  // namespace sky

#endif
