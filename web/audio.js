// The game's sound in the browser (linked into repairshop.js with --js-library): the mixer's output
// (MixerAudio, mono 16-bit samples) goes to Web Audio through an AudioWorklet, which asks the page
// for the next samples whenever less than a short while is queued; the page mixes them between
// frames (repairshop_audio_mix) and posts them over. Browsers deprecate SDL's ScriptProcessorNode;
// it is still the way where there is no AudioWorklet (a page not served over HTTPS or from
// localhost, an old browser).
mergeInto(LibraryManager.library, {
  $pageAudio: {
    context: null,
    node: null,
    // What the output side keeps queued ahead, in seconds of sound: enough for a frame or two that
    // comes late, little enough that a sound follows its touch at once.
    kAhead: 0.07,

    // Plays queued chunks of samples at `rate` a second into an output at `outRate`, interpolating
    // between neighbours. Shared by the worklet (as source text) and the fallback below.
    Reader: class {
      constructor(rate, outRate, ahead) {
        this.step = rate / outRate;
        this.want = Math.ceil(rate * ahead);
        this.chunks = [];
        this.at = 0;       // in chunks[0]
        this.queued = 0;   // samples in chunks, less those read
        this.asked = 0;    // samples asked for, not yet come
        this.t = 0;
        this.prev = 0;
        this.cur = 0;
      }
      push(chunk) {
        this.chunks.push(chunk);
        this.queued += chunk.length;
        this.asked = Math.max(0, this.asked - chunk.length);
      }
      next() {
        while (this.chunks.length && this.at >= this.chunks[0].length) { this.chunks.shift(); this.at = 0; }
        if (!this.chunks.length) return 0;  // nothing came in time: a moment of silence
        --this.queued;
        return this.chunks[0][this.at++];
      }
      fill(out) {
        for (let i = 0; i < out.length; ++i) {
          out[i] = this.prev + (this.cur - this.prev) * this.t;
          for (this.t += this.step; this.t >= 1; this.t -= 1) { this.prev = this.cur; this.cur = this.next(); }
        }
      }
      // Samples to ask for now (0: enough is queued or coming).
      due() {
        const n = this.want - this.queued - this.asked;
        if (n < this.want / 4) return 0;
        this.asked += n;
        return n;
      }
    },

    // The next `frames` samples of the game's mix, as floats (Module.soundSamples counts them, for
    // the browser test).
    mix: function (frames) {
      Module.soundSamples = (Module.soundSamples || 0) + frames;
      const at = _repairshop_audio_mix(frames) >> 1;
      const out = new Float32Array(frames);
      for (let i = 0; i < frames; ++i) out[i] = HEAP16[at + i] / 32768;
      return out;
    },

    worklet: function (rate) {
      const ctx = pageAudio.context;
      const source = 'const Reader = ' + pageAudio.Reader.toString() + ';\n' +
        'registerProcessor("repairshop-mixer", class extends AudioWorkletProcessor {\n' +
        '  constructor(options) {\n' +
        '    super();\n' +
        '    const o = options.processorOptions;\n' +
        '    this.reader = new Reader(o.rate, sampleRate, o.ahead);\n' +
        '    this.port.onmessage = (e) => this.reader.push(e.data);\n' +
        '  }\n' +
        '  process(inputs, outputs) {\n' +
        '    this.reader.fill(outputs[0][0]);\n' +
        '    const n = this.reader.due();\n' +
        '    if (n) this.port.postMessage(n);\n' +
        '    return true;\n' +
        '  }\n' +
        '});\n';
      const url = URL.createObjectURL(new Blob([source], { type: 'text/javascript' }));
      return ctx.audioWorklet.addModule(url).then(function () {
        URL.revokeObjectURL(url);
        if (pageAudio.context !== ctx) return;  // closed meanwhile
        const node = new AudioWorkletNode(ctx, 'repairshop-mixer', {
          numberOfInputs: 0, numberOfOutputs: 1, outputChannelCount: [1],
          processorOptions: { rate: rate, ahead: pageAudio.kAhead },
        });
        node.port.onmessage = function (e) {
          const chunk = pageAudio.mix(e.data);
          node.port.postMessage(chunk, [chunk.buffer]);
        };
        node.connect(ctx.destination);
        pageAudio.node = node;
        Module.soundThrough = 'AudioWorklet';
      });
    },

    scriptProcessor: function (rate) {
      const ctx = pageAudio.context;
      const reader = new pageAudio.Reader(rate, ctx.sampleRate, pageAudio.kAhead);
      const node = ctx.createScriptProcessor(1024, 0, 1);
      node.onaudioprocess = function (e) {
        for (let n = reader.due(); n; n = reader.due()) reader.push(pageAudio.mix(n));
        reader.fill(e.outputBuffer.getChannelData(0));
      };
      node.connect(ctx.destination);
      pageAudio.node = node;
      Module.soundThrough = 'ScriptProcessorNode';
    },
  },

  repairshop_audio_open__deps: ['$pageAudio'],
  repairshop_audio_open: function (rate) {
    const Context = window.AudioContext || window.webkitAudioContext;
    if (!Context) return 0;
    let ctx;
    try {
      // At the mix's own rate where the browser allows it: its resampler is better than ours.
      ctx = new Context({ sampleRate: rate });
    } catch (e) {
      try { ctx = new Context(); } catch (e2) { return 0; }
    }
    pageAudio.context = ctx;
    Module.audioContext = ctx;  // the page resumes it on the first touch
    if (ctx.audioWorklet && typeof AudioWorkletNode !== 'undefined') {
      pageAudio.worklet(rate).catch(function (e) {
        console.log('sound through a ScriptProcessorNode: the AudioWorklet did not start (' + e.message + ')');
        if (pageAudio.context === ctx) pageAudio.scriptProcessor(rate);
      });
    } else {
      pageAudio.scriptProcessor(rate);
    }
    return 1;
  },

  repairshop_audio_pause__deps: ['$pageAudio'],
  repairshop_audio_pause: function (paused) {
    const ctx = pageAudio.context;
    if (!ctx) return;
    // Resuming before the player's first touch stays pending until then, as browsers allow.
    (paused ? ctx.suspend() : ctx.resume()).catch(function () {});
  },

  repairshop_audio_close__deps: ['$pageAudio'],
  repairshop_audio_close: function () {
    const ctx = pageAudio.context;
    pageAudio.context = null;
    if (pageAudio.node) pageAudio.node.disconnect();
    pageAudio.node = null;
    if (ctx) ctx.close().catch(function () {});
  },
});
