/*
 * Runs a queue of HTTP GET requests through a small state machine that moves at most one state per
 * update(). The head stays queued while its request is in flight, and Finish removes it, returns
 * the machine to waiting and reports the outcome. Only one request is held at a time, so a slow
 * answer delays those behind it.
 */
#include "content/NetworkManager.h"

#include "engine/base/Clock.h"
#include "engine/base/Log.h"
#include "engine/platform/Http.h"

// Requests in flight or still queued end here without their callbacks being called.
NetworkManager::~NetworkManager() {
    if (m_pWWW) m_pWWW->Abandon();
}

std::string NetworkManager::UrlEncode(const std::string& text) {
    static constexpr char HEX[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(text.size());
    // Works byte by byte; unsigned keeps bytes from 0x80 up positive, so the shift gives a valid
    // HEX index. A space (0x20) becomes %20.
    for (unsigned char c : text) {
        const bool plain = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
                           c == '.' || c == '_' || c == '~';
        if (plain) {
            out += static_cast<char>(c);
        } else {
            out += '%';
            out += HEX[c >> 4];
            out += HEX[c & 0x0F];
        }
    }
    return out;
}

std::string NetworkManager::BuildUrl(const WWWParam& param) {
    // The ids come from settings and remote records; encoded, they cannot add parameters or change the path.
    return param.baseUrl + "?func_id=" + UrlEncode(std::to_string(param.funcId)) +
           "&interstitial_registration_id=" + UrlEncode(param.regId);
}

void NetworkManager::connect(WWWParam wwwParam) { m_pConnectList.push_back(std::move(wwwParam)); }

void NetworkManager::update() {
    switch (m_nState) {
    case STATE_REQUEST_WAIT:
        if (!m_pConnectList.empty()) m_nState = STATE_CONNECT;
        return;
    case STATE_CONNECT: {
        // The queue cannot be empty here: this state is entered only with a queued request, and
        // connect only appends.
        const WWWParam& head = m_pConnectList.front();
        if (head.baseUrl.empty() || head.pList.empty()) {
            m_pConnectList.pop_front();
            m_nState = STATE_REQUEST_WAIT;
            return;
        }
        // Without a client m_pWWW stays null, which the next step reports as CONNECT.
        if (_http) {
            engine::HttpOptions options;
            options.maxBodyBytes = MAX_BODY_BYTES;
            m_pWWW = _http->Get(BuildUrl(head), options);
        }
        m_fTime = _clock->Time();
        m_nState = STATE_CONNECT_WAIT;
        return;
    }
    case STATE_CONNECT_WAIT:
        break;
    default:
        m_nState = STATE_REQUEST_WAIT;
        return;
    }

    if (!m_pWWW) return Finish(NetStatusID::CONNECT, "");
    // Completion is tested before the time-out, so an answer that is ready on a late step still
    // counts.
    if (!m_pWWW->IsDone()) {
        if (_clock->Time() - m_fTime + engine::Clock::TIME_EPSILON >= TIME_OUT) Finish(NetStatusID::TIME_OUT, "");
        return;
    }
    const engine::HttpResult& result = m_pWWW->Result();
    if (!result.networkError.empty()) return Finish(NetStatusID::CONNECT, result.networkError);
    // An error page is not an answer, whatever its body.
    if (!result.Ok()) return Finish(NetStatusID::CONNECT, "HTTP " + std::to_string(result.status));
    if (result.body.empty()) return Finish(NetStatusID::CONNECT, "");
    Finish(NetStatusID::SUCCESS, result.body);
}

void NetworkManager::Finish(NetStatusID status, std::string text) {
    // The head is moved out and the state reset before the callback runs, so a callback may queue
    // another request with connect.
    WWWParam head = std::move(m_pConnectList.front());
    m_pConnectList.pop_front();
    m_nState = STATE_REQUEST_WAIT;
    if (m_pWWW) {
        m_pWWW->Abandon();
        m_pWWW.reset();
    }
    if (head.callback) head.callback(static_cast<std::int32_t>(status), text);
}
