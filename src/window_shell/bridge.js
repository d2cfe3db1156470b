// The page's half of the message bridge; bridge.h describes the wire format.
(() => {
  "use strict";
  if (window.__qwkBridge) return;

  const send = MESSAGE_SENDER;
  const { parse, stringify } = JSON;
  const documentId = crypto.getRandomValues(new Uint32Array(3)).join("-");
  const receivers = new Map();
  let lastNumber = 0;

  function register(receiver) {
    const id = `${documentId}/${++lastNumber}`;
    receivers.set(id, receiver);
    return id;
  }

  function isBytes(value) {
    return value instanceof ArrayBuffer || ArrayBuffer.isView(value);
  }

  function toNumbers(bytes) {
    if (bytes instanceof ArrayBuffer) return toNumbers(new Uint8Array(bytes));
    if (bytes instanceof DataView) return toNumbers(new Uint8Array(bytes.buffer, bytes.byteOffset, bytes.byteLength));
    return Array.from(bytes);
  }

  // Adds the id of each function among the arguments to `callbackIds`.
  function encode(args, callbackIds) {
    // No command takes raw bytes, so it is enough to say that they came.
    if (isBytes(args)) return "";
    return stringify(args ?? {}, function (key, value) {
      // Some old libraries give all arrays a `toJSON`, which turns them into strings.
      if (Array.prototype.toJSON && Array.isArray(this[key])) return this[key];
      if (isBytes(value)) return toNumbers(value);
      if (typeof value !== "function") return value;
      const id = register({ call: value, release() {} });
      callbackIds.push(id);
      return id;
    });
  }

  // A head that the shell cannot read gets no answer, so it must not depend on `toJSON` or hold half a character.
  function encodeHead(id, command) {
    return `["${id}",${stringify(String(command).replace(/\p{Surrogate}/gu, "\uFFFD"))}]`;
  }

  function invoke(command, args) {
    const ids = [];
    return new Promise((resolve, reject) => {
      const id = register({ resolve, reject });
      ids.push(id);
      send(`${encodeHead(id, command)}\n${encode(args, ids)}`);
    }).catch((error) => {
      for (const id of ids) receivers.delete(id);
      throw error;
    });
  }

  function receive(id, action, json) {
    const act = receivers.get(id)?.[action];
    if (!act) return;
    if (action !== "call") receivers.delete(id);
    act(parse(json));
  }

  Object.defineProperty(window, "__qwkBridge", { value: Object.freeze({ invoke, receive }) });
})();
