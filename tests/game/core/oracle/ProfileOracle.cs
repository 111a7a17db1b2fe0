// Reference writer and reader for the save file, built on the runtime's own BinaryFormatter.
//   ProfileOracle write FILE level highscore coins maxEnergy energyFillrate maxSpeed acceleration
//                       deceleration vibration tutorialPlayed failCounter
//   ProfileOracle read FILE
// Floats travel as 8 hex digits of their bits, so every payload, sign and denormal is kept exact;
// read prints one "name=value" line per field in the same notation.
using System;
using System.IO;
using System.Runtime.Serialization;
using System.Runtime.Serialization.Formatters.Binary;

[Serializable]
public class PlayerData {
  public int level;
  public int highscore;
  public int coins;
  public float maxEnergy;
  public float energyFillrate;
  public float maxSpeed;
  public float acceleration;
  public float deceleration;
  public bool vibration;
  public bool tutorialPlayed;
  public int failCounter;
}

// Records the game's library name instead of this program's, and maps it back when reading.
sealed class GameLibraryBinder : SerializationBinder {
  const string Library = "Vellmark, Version=1.0.0.0, Culture=neutral, PublicKeyToken=null";

  public override void BindToName(Type type, out string assemblyName, out string typeName) {
    assemblyName = Library;
    typeName = type.FullName;
  }

  public override Type BindToType(string assemblyName, string typeName) {
    if (assemblyName == Library && typeName == "PlayerData") return typeof(PlayerData);
    throw new SerializationException("unexpected type " + typeName + " in " + assemblyName);
  }
}

static class ProfileOracle {
  static float Single(string hexBits) {
    return BitConverter.ToSingle(BitConverter.GetBytes(Convert.ToUInt32(hexBits, 16)), 0);
  }

  static string Bits(float value) {
    return BitConverter.ToUInt32(BitConverter.GetBytes(value), 0).ToString("x8");
  }

  static int Main(string[] args) {
    var formatter = new BinaryFormatter { Binder = new GameLibraryBinder() };
    if (args.Length == 13 && args[0] == "write") {
      var data = new PlayerData {
        level = int.Parse(args[2]), highscore = int.Parse(args[3]), coins = int.Parse(args[4]),
        maxEnergy = Single(args[5]), energyFillrate = Single(args[6]), maxSpeed = Single(args[7]),
        acceleration = Single(args[8]), deceleration = Single(args[9]),
        vibration = args[10] == "1", tutorialPlayed = args[11] == "1", failCounter = int.Parse(args[12])
      };
      using (var file = File.Create(args[1])) formatter.Serialize(file, data);
      return 0;
    }
    if (args.Length == 2 && args[0] == "read") {
      object root;
      using (var file = File.OpenRead(args[1])) root = formatter.Deserialize(file);
      var data = root as PlayerData;
      if (data == null) {
        Console.Error.WriteLine("root object is not a PlayerData");
        return 1;
      }
      Console.WriteLine("level=" + data.level);
      Console.WriteLine("highscore=" + data.highscore);
      Console.WriteLine("coins=" + data.coins);
      Console.WriteLine("maxEnergy=" + Bits(data.maxEnergy));
      Console.WriteLine("energyFillrate=" + Bits(data.energyFillrate));
      Console.WriteLine("maxSpeed=" + Bits(data.maxSpeed));
      Console.WriteLine("acceleration=" + Bits(data.acceleration));
      Console.WriteLine("deceleration=" + Bits(data.deceleration));
      Console.WriteLine("vibration=" + (data.vibration ? 1 : 0));
      Console.WriteLine("tutorialPlayed=" + (data.tutorialPlayed ? 1 : 0));
      Console.WriteLine("failCounter=" + data.failCounter);
      return 0;
    }
    Console.Error.WriteLine("usage: ProfileOracle write FILE <11 values> | read FILE");
    return 2;
  }
}
