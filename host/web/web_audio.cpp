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
// Opens the device (returns its sample rate) or wakes it; 0 when the browser has no sound. The
// samples go to an audio worklet a block at a time as it asks for them; where the page may not
// have one (a page served without https), to a script processor instead.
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
        a = Module.vorlanAudio = {context: context, node: null, idle: 0, buffer: buffer};
        var render = function(count) {
            var silent = _web_audio_fill(self, buffer, count);
            a.idle = silent ? a.idle + 1 : 0;
            if (a.idle >= rest_after && context.state === 'running') {
                context.suspend();
            }
            return HEAPF32.subarray(buffer >> 2, (buffer >> 2) + count);
        };
        if (context.audioWorklet && Module.vorlanAudioWorklet) {
            context.audioWorklet.addModule(Module.vorlanAudioWorklet).then(function() {
                if (Module.vorlanAudio !== a) {
                    return;
                }
                a.node = new AudioWorkletNode(context, 'vorlan-speaker', {
                    numberOfInputs: 0,
                    outputChannelCount: [1],
                    processorOptions: {low: block + block / 2}
                });
                a.node.port.onmessage = function() {
                    var samples = render(block).slice();
                    a.node.port.postMessage(samples, [samples.buffer]);
                };
                a.node.connect(context.destination);
            }, function(error) {
                console.warn('No sound:', error);
            });
        } else {
            a.node = context.createScriptProcessor(block, 0, 1);
            a.node.onaudioprocess = function(event) {
                var out = event.outputBuffer.getChannelData(0);
                out.set(render(out.length));
            };
            a.node.connect(context.destination);
        }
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
        if (a.node) {
            a.node.onaudioprocess = null;
            if (a.node.port) {
                a.node.port.onmessage = null;
            }
            a.node.disconnect();
        }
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
