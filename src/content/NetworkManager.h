#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {
class Clock;
class Http;
class HttpRequest;
} // namespace engine

/// Sends queued HTTP GET requests one at a time and reports each outcome to its callback. Its owner steps it
/// once a frame with update(): a queued request is sent two steps after connect at the earliest, and the next
/// one only after the previous one has been reported. The query carries the function id and the
/// registration id, URL-encoded; the key-value list must not be empty but is not sent.
///
/// Each owner has its own instance, made with the run's HTTP client and clock (the request time-out counts
/// on that clock, so 60 s of virtual time on a headless run).
class NetworkManager {
public:
    static constexpr std::int32_t STATE_REQUEST_WAIT = 0;
    static constexpr std::int32_t STATE_CONNECT = 1;
    static constexpr std::int32_t STATE_CONNECT_WAIT = 2;
    static constexpr float TIME_OUT = 60;
    /// Answers past this size end as connection errors.
    static constexpr std::size_t MAX_BODY_BYTES = std::size_t{1} << 20;

    /// The outcome handed to a callback as nErrorID.
    enum class NetStatusID : std::int32_t { SUCCESS = 0, CONNECT = 1, TIME_OUT = 2 };

    struct KeyValue {
        static constexpr std::int32_t VALUE_TYPE_STRING = 0;
        static constexpr std::int32_t VALUE_TYPE_INT = 1;
        std::string strKey;
        std::string strValue;
        std::int32_t nValueType = VALUE_TYPE_STRING;
        KeyValue(std::string _strKey, std::string _strValue, std::int32_t _nValueType)
            : strKey(std::move(_strKey)), strValue(std::move(_strValue)), nValueType(_nValueType) {}
    };

    /// (nErrorID, strText): SUCCESS with the body, CONNECT with the error text (possibly empty), TIME_OUT
    /// with "".
    using NetCallback = std::function<void(std::int32_t nErrorID, const std::string& strText)>;

    struct WWWParam {
        /// Address without query; empty: the request is dropped without a callback.
        std::string baseUrl;
        /// Must hold an entry for the request to be sent; the entries are not put on the wire.
        std::vector<KeyValue> pList;
        NetCallback callback;
        std::int32_t funcId = 0;
        std::string regId;
    };

    /// A null client makes every request end as a connection error.
    NetworkManager(engine::Http* http, const engine::Clock& clock) : _http(http), _clock(&clock) {}
    ~NetworkManager();
    NetworkManager(const NetworkManager&) = delete;
    NetworkManager& operator=(const NetworkManager&) = delete;

    /// Queues a request; nothing is sent before the next update().
    void connect(WWWParam wwwParam);
    /// One step of the machine.
    void update();

    [[nodiscard]] std::int32_t State() const { return m_nState; }
    [[nodiscard]] std::size_t Queued() const { return m_pConnectList.size(); }

    /// baseUrl + "?func_id=" + funcId + "&interstitial_registration_id=" + regId, the values URL-encoded.
    [[nodiscard]] static std::string BuildUrl(const WWWParam& param);
    /// Percent-encodes everything but letters, digits and "-._~".
    [[nodiscard]] static std::string UrlEncode(const std::string& text);

private:
    engine::Http* _http;
    const engine::Clock* _clock;
    std::deque<WWWParam> m_pConnectList;
    std::int32_t m_nState = STATE_REQUEST_WAIT;
    std::shared_ptr<engine::HttpRequest> m_pWWW;
    double m_fTime = 0;

    /// Calls the head's callback (when it has one), drops the head and the request, and waits again.
    /// `text` is taken by value: it often lives in the request that goes first.
    void Finish(NetStatusID status, std::string text);
};
