// The browser's HTTP client: emscripten's fetch, whose callbacks run on the page's main thread.
#ifdef __EMSCRIPTEN__

#include <emscripten/fetch.h>

#include <cstring>
#include <memory>
#include <vector>

#include "engine/platform/http_client.h"

namespace sky {

namespace {

class FetchHttpClient : public HttpClient {
 public:
  explicit FetchHttpClient(int timeoutSeconds) : timeout_(timeoutSeconds) {}
  ~FetchHttpClient() override {
    // Answers still under way find the client gone and are dropped.
    *alive_ = false;
  }

  void send(HttpRequest request, std::function<void(HttpResponse)> done) override {
    // On the heap because the fetch outlives this call: emscripten keeps pointers to the headers
    // and body, so their owner must live until `finished`.
    auto* call = new Call{std::move(request), std::move(done), alive_, {}, {}};
    emscripten_fetch_attr_t attr;
    emscripten_fetch_attr_init(&attr);
    // The init call zeroed the array, so leaving out its last byte keeps the method terminated.
    std::strncpy(attr.requestMethod, call->request.method.c_str(), sizeof attr.requestMethod - 1);
    attr.attributes = EMSCRIPTEN_FETCH_LOAD_TO_MEMORY;
    attr.timeoutMSecs = static_cast<unsigned long>(timeout_) * 1000;
    call->headerText = {"Content-Type", "application/json"};
    if (!call->request.bearer.empty()) {
      call->headerText.push_back("Authorization");
      call->headerText.push_back("Bearer " + call->request.bearer);
    }
    // Pointers are taken only once `headerText` is complete; adding a string later could move the
    // others and leave these dangling. The null added next ends the list.
    for (const std::string& h : call->headerText) call->headers.push_back(h.c_str());
    call->headers.push_back(nullptr);
    attr.requestHeaders = call->headers.data();
    if (!call->request.body.empty()) {
      attr.requestData = call->request.body.data();
      attr.requestDataSize = call->request.body.size();
    }
    attr.userData = call;
    attr.onsuccess = finished;
    // Error statuses such as 404 arrive here too, so one handler serves both outcomes and the
    // status tells them apart.
    attr.onerror = finished;
    emscripten_fetch(&attr, call->request.url.c_str());
  }

 private:
  struct Call {
    HttpRequest request;
    std::function<void(HttpResponse)> done;
    std::shared_ptr<bool> alive;
    std::vector<std::string> headerText;
    std::vector<const char*> headers;
  };

  static void finished(emscripten_fetch_t* fetch) {
    // Takes the call back from the fetch and frees it on return, even when the client is gone.
    std::unique_ptr<Call> call(static_cast<Call*>(fetch->userData));
    HttpResponse r;
    r.status = fetch->status;
    // Copied before the close below, which frees the fetch's data.
    if (fetch->numBytes > 0) r.body.assign(fetch->data, fetch->numBytes);
    if (r.status == 0) r.error = "no answer from the server";
    emscripten_fetch_close(fetch);
    if (*call->alive) call->done(std::move(r));
  }

  int timeout_;
  // Shared with each call, so the flag can still be read after the client is destroyed.
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace

std::unique_ptr<HttpClient> makeHttpClient(int timeoutSeconds) {
  return std::make_unique<FetchHttpClient>(timeoutSeconds);
}

}  // namespace sky

#endif
