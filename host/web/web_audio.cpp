// The speaker through Web Audio.
#include "host/web/web_audio.h"

#include <emscripten.h>

namespace host {
namespace {

// Samples the device asks for at a time: small enough for a short latency, large enough that
// the page's thread is not woken too often while a tune plays.
constexpr int block_samples = 1024;
// Blocks of silence before the device is put to rest.
constexpr int idle_blocks_before_rest = 8;

// clang-format off
// Opens the device (returns its sample rate) or wakes it; 0 when the browser has no sound.
EM_JS(int, audio_open, (void* self, int block, int rest_after), {
    var a = Module.vorlanAudio;
    if (!a) {
        var Context = window.AudioContext || window.webkitAudioContext;
        if (!Context) {
            return 0;
        }
        var context;
        try {
            context = new Context();
        } catch (e) {
            return 0;
        }
        var buffer = _malloc(block * 4);
        var node = context.createScriptProcessor(block, 0, 1);
        a = Module.vorlanAudio = {context: context, node: node, idle: 0, buffer: buffer};
        node.onaudioprocess = function(event) {
            var out = event.outputBuffer.getChannelData(0);
            var silent = _web_audio_fill(self, buffer, out.length);
            out.set(HEAPF32.subarray(buffer >> 2, (buffer >> 2) + out.length));
            a.idle = silent ? a.idle + 1 : 0;
            if (a.idle >= rest_after && context.state === 'running') {
                context.suspend();
            }
        };
        node.connect(context.destination);
    }
    if (a.context.state !== 'running') {
        a.idle = 0;
        a.context.resume();
    }
    return a.context.sampleRate;
});

EM_JS(void, audio_wake, (), {
    var a = Module.vorlanAudio;
    if (a) {
        a.idle = 0;
        if (a.context.state !== 'running') {
            a.context.resume();
        }
    }
});

EM_JS(void, audio_close, (), {
    var a = Module.vorlanAudio;
    if (a) {
        a.node.onaudioprocess = null;
        a.node.disconnect();
        a.context.close();
        _free(a.buffer);
        Module.vorlanAudio = null;
    }
});
// clang-format on

}  // namespace

WebAudio::~WebAudio() {
    if (open_) {
        audio_close();
    }
}

void WebAudio::unlock() {
    if (open_) {
        return;
    }
    int rate = audio_open(this, block_samples, idle_blocks_before_rest);
    if (rate <= 0) {
        return;
    }
    open_ = true;
    sample_rate_ = rate;
    // Room for one device block and for the game running up to two frames ahead of the wall.
    latency_samples_ = block_samples + rate * 30 / 1000;
    wave_ = SquareWave(rate);
}

bool WebAudio::fill(float* out, int count) {
    wave_.render(out, count);
    return wave_.idle();
}

void WebAudio::tone(int64_t now_us, uint16_t frequency) {
    if (!open_) {
        return;
    }
    int64_t at = anchor_sample_ + (now_us - anchor_us_) * sample_rate_ / 1'000'000;
    if (frequency != 0 && wave_.idle()) {
        // A tone out of silence keeps the time line of the tones before it, so gaps last what
        // they should, unless that line has come adrift of the device: then it starts anew.
        int64_t position = wave_.position();
        if (!anchored_ || at < position || at > position + 2 * latency_samples_) {
            anchored_ = true;
            anchor_us_ = now_us;
            anchor_sample_ = position + latency_samples_;
            at = anchor_sample_;
        }
        audio_wake();
    }
    if (anchored_) {
        wave_.change(at, frequency);
    }
}

}  // namespace host

extern "C" EMSCRIPTEN_KEEPALIVE int web_audio_fill(void* self, float* out, int count) {
    return static_cast<host::WebAudio*>(self)->fill(out, count) ? 1 : 0;
}
