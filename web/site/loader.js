// Downloads the game module's three files itself, so that the loading bar counts every byte
// of them (not only the packed content's), and hands them to the module: the WebAssembly
// compiled while it arrives, the packed content as one buffer, the script run from its text.
"use strict";

window.icetagLoad = function (files, onProgress) {
  const sizes = Object.values(files);
  const total = sizes.reduce((a, b) => a + b, 0);
  let received = 0;
  const count = (n) => {
    received += n;
    onProgress(Math.min(received, total), total);
  };

  // The body of `name` as a stream whose bytes are counted as they arrive.
  async function counted(name) {
    const response = await fetch(name);
    if (!response.ok || !response.body) throw new Error("cannot load " + name + " (" + response.status + ")");
    const reader = response.body.getReader();
    return new ReadableStream({
      async pull(controller) {
        const { done, value } = await reader.read();
        if (done) {
          controller.close();
          return;
        }
        count(value.byteLength);
        controller.enqueue(value);
      },
      cancel(reason) {
        return reader.cancel(reason);
      },
    });
  }
  const body = (name) => counted(name).then((stream) => new Response(stream));

  // One copy of the WebAssembly compiles as it arrives, the other is kept for offline play.
  const wasmStreams = counted("icetag.wasm").then((stream) => stream.tee());
  const wasm = wasmStreams.then(([compiled]) =>
    WebAssembly.compileStreaming(new Response(compiled, { headers: { "Content-Type": "application/wasm" } }))
  );
  const wasmBytes = wasmStreams.then(([, kept]) => new Response(kept).arrayBuffer());
  const data = body("icetag.data").then((r) => r.arrayBuffer());
  const script = body("icetag.js").then((r) => r.text());
  return { wasm, wasmBytes, data, script, total };
};
