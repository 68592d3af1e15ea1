// The page around the game: checks what the browser offers, shows the loading bar while the
// program and its assets download, starts the program (glyphica.js) and says clearly when
// something it needs is missing. `glyphicaTimes` keeps when the program was ready to start,
// when the first frame was drawn and when the first screen took input (milliseconds since
// navigation).
"use strict";
(function () {
  var canvas = document.getElementById("canvas");
  var loading = document.getElementById("loading");
  var done = document.getElementById("loading-done");
  window.glyphicaTimes = {};

  function say(text, button, action) {
    document.getElementById("message-text").textContent = text;
    var element = document.getElementById("message-button");
    element.hidden = !button;
    if (button) {
      element.textContent = button;
      element.onclick = action;
    }
    loading.hidden = true;
    document.getElementById("message").hidden = false;
  }

  // Progress over what downloads: the program and the packed assets, by the sizes the build
  // wrote into files.json (as they unpack, since a host may compress them).
  var sizes = {}, loaded = {};
  function progress(file, bytes) {
    loaded[file] = bytes;
    var total = 0, sum = 0;
    for (var name in sizes) {
      total += sizes[name];
      sum += Math.min(loaded[name] || 0, sizes[name]);
    }
    var share = total > 0 ? Math.round((100 * sum) / total) : 0;
    done.style.width = share + "%";
    loading.setAttribute("aria-valuenow", String(share));
  }

  function counted(response, file) {
    if (!response.ok) throw new Error(file + ": HTTP " + response.status);
    if (!response.body || typeof ReadableStream !== "function") return response;
    var reader = response.body.getReader(), bytes = 0;
    var stream = new ReadableStream({
      pull: function (controller) {
        return reader.read().then(function (chunk) {
          if (chunk.done) return controller.close();
          bytes += chunk.value.length;
          progress(file, bytes);
          controller.enqueue(chunk.value);
        });
      },
    });
    return new Response(stream, { headers: { "Content-Type": response.headers.get("Content-Type") || "" } });
  }

  var Module = (window.Module = {
    canvas: canvas,
    // The program's log lines by their level.
    print: function (text) { console.log(text); },
    printErr: function (text) {
      if (/^info: /.test(text)) console.info(text);
      else if (/^error: /.test(text)) console.error(text);
      else console.warn(text);
    },
    // The packed assets report their download here: "Downloading data... (12/34)".
    setStatus: function (text) {
      var match = /\((\d+(\.\d+)?)\/(\d+)\)/.exec(text);
      if (match) progress("glyphica.data", Number(match[1]));
    },
    instantiateWasm: function (imports, receive) {
      var file = "glyphica.wasm";
      var compile = typeof WebAssembly.instantiateStreaming === "function"
        ? function (response) { return WebAssembly.instantiateStreaming(counted(response, file), imports); }
        : function (response) {
            return counted(response, file).arrayBuffer().then(function (bytes) { return WebAssembly.instantiate(bytes, imports); });
          };
      fetch(file, { credentials: "same-origin" }).then(compile).then(function (result) {
        progress(file, sizes[file] || 0);
        receive(result.instance, result.module);
      }).catch(function (error) {
        say("Glyphica could not be loaded (" + error.message + "). Check the connection and try again.",
            "Try again", function () { location.reload(); });
      });
      return {};
    },
    onRuntimeInitialized: function () { glyphicaTimes.runtime = performance.now(); },
    onAbort: function (what) {
      say("Glyphica stopped (" + what + "). Reloading the page starts it again; your progress is kept.",
          "Reload", function () { location.reload(); });
    },
    // From the program: its first drawn frame, its first screen that takes input, its end.
    onGlyphicaFrame: function () {
      glyphicaTimes.firstFrame = performance.now();
      loading.hidden = true;
      // Installable and playable offline; registered now, so its copies come from what just downloaded.
      if ("serviceWorker" in navigator && window.isSecureContext)
        navigator.serviceWorker.register("sw.js").catch(function (error) { console.warn("no offline copy: " + error.message); });
    },
    onGlyphicaInteractive: function () { glyphicaTimes.interactive = performance.now(); },
    // Another tab or window has the game, and its progress, open: this page waits for it to close.
    onGlyphicaStorageInUse: function () {
      say("Glyphica is open in another tab or window. Close that one, and the game goes on here from where you left it.");
    },
    onGlyphicaStorageFree: function () {
      document.getElementById("message").hidden = true;
      loading.hidden = false;
    },
    onGlyphicaEnded: function () {
      say("Glyphica has ended. Your progress is kept.", "Play again", function () { location.reload(); });
    },
  });

  function start() {
    fetch("files.json", { cache: "no-store" }).then(function (response) { return response.ok ? response.json() : {}; })
      .catch(function () { return {}; })
      .then(function (files) {
        sizes = (files && files.sizes) || {};
        var script = document.createElement("script");
        script.src = "glyphica.js";
        script.onerror = function () {
          say("Glyphica could not be loaded. Check the connection and try again.", "Try again", function () { location.reload(); });
        };
        document.body.appendChild(script);
      });
  }

  if (typeof WebAssembly !== "object" || typeof WebAssembly.instantiate !== "function") {
    say("This browser cannot run Glyphica: it has no WebAssembly. A current Chrome, Firefox, Safari or Edge can.");
    return;
  }
  // Without the browser's storage the game still plays, but nothing of it is kept.
  var noStorage = function () {
    say("This browser keeps no data for this page (private browsing, or storage is turned off), so your progress " +
        "will be lost when the page closes.", "Play anyway", function () {
      document.getElementById("message").hidden = true;
      loading.hidden = false;
      start();
    });
  };
  try {
    var probe = indexedDB.open("glyphica-probe");
    probe.onsuccess = function () { probe.result.close(); start(); };
    probe.onerror = function (event) { event.preventDefault(); noStorage(); };
  } catch (error) {
    noStorage();
  }
})();
