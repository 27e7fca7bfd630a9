// The speaker's samples on the browser's audio thread. The game makes them, sample-exact, on the
// page's thread; this plays them in order and asks for the next block while a few are left, so
// that the page has time to answer before they run out.
'use strict';

class VorlanSpeaker extends AudioWorkletProcessor {
    constructor(options) {
        super();
        this.blocks = [];
        this.offset = 0;  // into the first block
        this.queued = 0;  // samples waiting
        this.asked = false;
        this.low = options.processorOptions.low;
        this.port.onmessage = (event) => {
            this.blocks.push(event.data);
            this.queued += event.data.length;
            this.asked = false;
        };
    }

    process(inputs, outputs) {
        const out = outputs[0][0];
        let done = 0;
        while (done < out.length && this.blocks.length > 0) {
            const block = this.blocks[0];
            const take = Math.min(out.length - done, block.length - this.offset);
            out.set(block.subarray(this.offset, this.offset + take), done);
            done += take;
            this.offset += take;
            this.queued -= take;
            if (this.offset === block.length) {
                this.blocks.shift();
                this.offset = 0;
            }
        }
        // Run dry, the rest is silence: late, but the tones keep their lengths.
        out.fill(0, done);
        if (!this.asked && this.queued < this.low) {
            this.asked = true;
            this.port.postMessage(this.queued);
        }
        return true;
    }
}

registerProcessor('vorlan-speaker', VorlanSpeaker);
