-- The game's rules tables for the Zelvars survey service, built into staticdata.rsd.
-- The program only reads this file; every row is kept one per line so changes read well in a diff.

BEGIN TRANSACTION;

-- Every skill of the game; Special names the generic family a specific skill belongs to ('' for none).
CREATE TABLE Skills (Name TEXT NOT NULL, Description TEXT NOT NULL, Special TEXT NOT NULL);

-- Ordinary skills.
INSERT INTO Skills VALUES ('Administration', 'Running an office of the service: records, budgets, staff rotas and the forms that move them.', '');
INSERT INTO Skills VALUES ('Astrogation', 'Plotting courses between stars and through crowded systems, and fixing a ship''s position from the sky.', '');
INSERT INTO Skills VALUES ('Brawling', 'Fighting with fists, elbows and whatever lies on the bar. Useful when a port visit turns sour.', '');
INSERT INTO Skills VALUES ('Bribery', 'Knowing whom to pay, how much, and how to make it look like a courtesy.', '');
INSERT INTO Skills VALUES ('Carousing', 'Making friends over a drink and hearing what people say once they relax.', '');
INSERT INTO Skills VALUES ('Cartography', 'Turning raw survey readings into charts of coasts, ranges and orbital lanes that others can trust.', '');
INSERT INTO Skills VALUES ('Computer', 'Operating, programming and coaxing answers out of ship and office computers.', '');
INSERT INTO Skills VALUES ('Cryptography', 'Making and breaking ciphers, and keeping the service''s own traffic private.', '');
INSERT INTO Skills VALUES ('Demolitions', 'Placing charges safely, whether to open a cave, clear a landing site or stop a pursuer.', '');
INSERT INTO Skills VALUES ('Electronics', 'Building, testing and repairing circuits, sensors and communication gear.', '');
INSERT INTO Skills VALUES ('Engineering', 'Keeping ship drives, power plants and life support running far from any yard.', '');
INSERT INTO Skills VALUES ('Gambling', 'Reading the odds and the other players. A gambler squeezes a little more out of a cash settlement.', '');
INSERT INTO Skills VALUES ('Gunnery', 'Aiming and maintaining a ship''s turret weapons and point defences.', '');
INSERT INTO Skills VALUES ('Instruction', 'Teaching others a skill quickly and well; in demand at every training station.', '');
INSERT INTO Skills VALUES ('Investigation', 'Following evidence, questioning witnesses and piecing together what really happened.', '');
INSERT INTO Skills VALUES ('Jack-of-all-Trades', 'A knack for improvising with anything at hand. Helps where no proper skill applies.', '');
INSERT INTO Skills VALUES ('Leader', 'Getting a team to follow orders under pressure and keeping it together afterwards.', '');
INSERT INTO Skills VALUES ('Liaison', 'Smoothing relations with officials, guilds and other services; the art of the useful meeting.', '');
INSERT INTO Skills VALUES ('Linguistics', 'Learning languages and trade pidgins fast, and spotting what a translation leaves out.', '');
INSERT INTO Skills VALUES ('Logistics', 'Getting the right stores, spares and people to the right outpost before they are needed.', '');
INSERT INTO Skills VALUES ('Mechanics', 'Repairing engines, pumps, hatches and anything else with moving parts.', '');
INSERT INTO Skills VALUES ('Medic', 'First aid, field surgery and the care of the sick on long voyages.', '');
INSERT INTO Skills VALUES ('Pilot', 'Flying starships in normal space: docking, landing and evasive flight.', '');
INSERT INTO Skills VALUES ('Planetology', 'Reading a world''s rocks, weather and atmosphere to judge what it is worth and what it will do.', '');
INSERT INTO Skills VALUES ('Recon', 'Scouting ahead unseen, noticing what is out of place and reporting it accurately.', '');
INSERT INTO Skills VALUES ('Regulations', 'Knowing the service codes by heart and finding the clause that makes a thing allowed.', '');
INSERT INTO Skills VALUES ('Robotics', 'Programming, repairing and directing survey drones and work robots.', '');
INSERT INTO Skills VALUES ('Sensors', 'Operating scanners, probes and detector arrays, and telling a real contact from noise.', '');
INSERT INTO Skills VALUES ('Signals', 'Running relay stations and message traffic, and keeping a link open in bad conditions.', '');
INSERT INTO Skills VALUES ('Stealth', 'Moving and working without being noticed, in a crowd or in the wild.', '');
INSERT INTO Skills VALUES ('Streetwise', 'Finding your way in the underside of a port town: fixers, rumours and safe doors.', '');
INSERT INTO Skills VALUES ('Survival', 'Staying alive on an untamed world: shelter, water, food and what not to touch.', '');
INSERT INTO Skills VALUES ('Tactics', 'Planning an action and reading an opponent''s, from a boarding party to a convoy.', '');
INSERT INTO Skills VALUES ('Vacc Suit', 'Working safely in a pressure suit in vacuum, thin air or poison atmosphere.', '');
INSERT INTO Skills VALUES ('Xenology', 'Studying alien life and cultures, and guessing how a new one will react.', '');

-- Generic families: a table entry naming one lets the player choose a specific skill of it.
INSERT INTO Skills VALUES ('Blade Combat', 'Stands for the family of blade weapons; each blade is a skill of its own.', '');
INSERT INTO Skills VALUES ('Gun Combat', 'Stands for the family of personal firearms; each gun is a skill of its own.', '');
INSERT INTO Skills VALUES ('Space', 'Stands for the family of small spacecraft; each craft is a skill of its own.', '');
INSERT INTO Skills VALUES ('Vehicle', 'Stands for the family of ground and air vehicles; held on its own it is a general feel for driving anything.', '');

-- Blade Combat.
INSERT INTO Skills VALUES ('Boarding Cutlass', 'A short heavy blade made for the close quarters of ship corridors.', 'Blade Combat');
INSERT INTO Skills VALUES ('Ceremonial Sabre', 'The long dress blade of the service, balanced well enough to be used in earnest.', 'Blade Combat');
INSERT INTO Skills VALUES ('Combat Knife', 'A plain fighting knife, carried by almost everyone in the field.', 'Blade Combat');
INSERT INTO Skills VALUES ('Survey Machete', 'A broad cutting blade for clearing growth on new worlds; also a weapon.', 'Blade Combat');
INSERT INTO Skills VALUES ('Vibro Blade', 'A powered blade whose humming edge cuts armour cloth and bone alike.', 'Blade Combat');

-- Gun Combat.
INSERT INTO Skills VALUES ('Gauss Rifle', 'A magnetic rifle firing small darts at great speed; accurate at long range.', 'Gun Combat');
INSERT INTO Skills VALUES ('Laser Carbine', 'A compact beam weapon that needs a power pack but no ammunition.', 'Gun Combat');
INSERT INTO Skills VALUES ('Needle Pistol', 'A quiet pistol firing thin flechettes; safe aboard ship, poor against armour.', 'Gun Combat');
INSERT INTO Skills VALUES ('Scattergun', 'A smooth-bore gun firing shot or gel rounds; hard to miss with at close range.', 'Gun Combat');
INSERT INTO Skills VALUES ('Slug Pistol', 'A simple chemical-propellant handgun, found on every world.', 'Gun Combat');
INSERT INTO Skills VALUES ('Slug Rifle', 'A rugged long gun firing solid rounds; easy to feed and repair anywhere.', 'Gun Combat');

-- Space.
INSERT INTO Skills VALUES ('Grav Lander', 'Flying the heavy landers that carry survey teams from orbit to the surface.', 'Space');
INSERT INTO Skills VALUES ('Orbital Tug', 'Handling tugs that move cargo pods and disabled craft between orbits.', 'Space');
INSERT INTO Skills VALUES ('Ship''s Boat', 'Flying the small boat a starship carries for errands and rescues.', 'Space');
INSERT INTO Skills VALUES ('Ship Tender', 'Flying the service tenders that supply and crew ships in a port.', 'Space');
INSERT INTO Skills VALUES ('Survey Cutter', 'Flying the fast unarmed cutters that survey a system from close in.', 'Space');

-- Vehicle.
INSERT INTO Skills VALUES ('Grav Vehicle', 'Driving air rafts and grav cars that float on lift plates.', 'Vehicle');
INSERT INTO Skills VALUES ('Hovercraft', 'Driving air-cushion craft over marsh, ice and open water.', 'Vehicle');
INSERT INTO Skills VALUES ('Tracked Vehicle', 'Driving crawlers and tracked carriers over broken ground.', 'Vehicle');
INSERT INTO Skills VALUES ('Walker Rig', 'Piloting legged load walkers where nothing with wheels can go.', 'Vehicle');
INSERT INTO Skills VALUES ('Watercraft', 'Handling boats and submersibles on oceans and lakes.', 'Vehicle');
INSERT INTO Skills VALUES ('Wheeled Vehicle', 'Driving cars, trucks and rovers on roads and firm ground.', 'Vehicle');

-- Noble titles for Social Standing 11 to 15, the houses that hold the worlds the service charts.
CREATE TABLE Nobility (Social INTEGER NOT NULL, Male TEXT NOT NULL, Female TEXT NOT NULL);
INSERT INTO Nobility VALUES (11, 'Holdwarden', 'Holdwardess');
INSERT INTO Nobility VALUES (12, 'Ringlord', 'Ringlady');
INSERT INTO Nobility VALUES (13, 'Starthane', 'Starthaness');
INSERT INTO Nobility VALUES (14, 'Sunregent', 'Sunregenta');
INSERT INTO Nobility VALUES (15, 'Solvarch', 'Solvarchess');

-- Rank titles 1 to 9: surveyors climb the field ladder, administrators the office ladder; short enough for the header field.
CREATE TABLE Ranks (Type TEXT NOT NULL, Rank INTEGER NOT NULL, Title TEXT NOT NULL);
INSERT INTO Ranks VALUES ('Ordinary', 1, 'Survey Aide');
INSERT INTO Ranks VALUES ('Ordinary', 2, 'Junior Surveyor');
INSERT INTO Ranks VALUES ('Ordinary', 3, 'Surveyor');
INSERT INTO Ranks VALUES ('Ordinary', 4, 'Senior Surveyor');
INSERT INTO Ranks VALUES ('Ordinary', 5, 'Chief Surveyor');
INSERT INTO Ranks VALUES ('Ordinary', 6, 'Section Warden');
INSERT INTO Ranks VALUES ('Ordinary', 7, 'Sector Warden');
INSERT INTO Ranks VALUES ('Ordinary', 8, 'Survey Marshal');
INSERT INTO Ranks VALUES ('Ordinary', 9, 'Survey Director');
INSERT INTO Ranks VALUES ('Administrator', 1, 'Clerk-Adjunct');
INSERT INTO Ranks VALUES ('Administrator', 2, 'Registrar');
INSERT INTO Ranks VALUES ('Administrator', 3, 'Assessor');
INSERT INTO Ranks VALUES ('Administrator', 4, 'Comptroller');
INSERT INTO Ranks VALUES ('Administrator', 5, 'Bureau Chief');
INSERT INTO Ranks VALUES ('Administrator', 6, 'Sector Intendant');
INSERT INTO Ranks VALUES ('Administrator', 7, 'Provost');
INSERT INTO Ranks VALUES ('Administrator', 8, 'Undersecretary');
INSERT INTO Ranks VALUES ('Administrator', 9, 'Secretary of Survey');

-- Survival: two dice plus modifier above Roll is unhurt, equal is injured, below is killed; training is safest, war the deadliest, desk offices' routine safer than the field.
CREATE TABLE SurvivalRoll (Office TEXT NOT NULL, Assignment TEXT NOT NULL, Roll INTEGER NOT NULL);
INSERT INTO SurvivalRoll VALUES ('Administration', 'Base', 3);
INSERT INTO SurvivalRoll VALUES ('Administration', 'Routine', 2);
INSERT INTO SurvivalRoll VALUES ('Administration', 'Training', 2);
INSERT INTO SurvivalRoll VALUES ('Administration', 'Mission', 3);
INSERT INTO SurvivalRoll VALUES ('Administration', 'Special Mission', 5);
INSERT INTO SurvivalRoll VALUES ('Administration', 'War Mission', 6);
INSERT INTO SurvivalRoll VALUES ('Detached Duty', 'Base', 3);
INSERT INTO SurvivalRoll VALUES ('Detached Duty', 'Routine', 3);
INSERT INTO SurvivalRoll VALUES ('Detached Duty', 'Training', 3);
INSERT INTO SurvivalRoll VALUES ('Detached Duty', 'Mission', 4);
INSERT INTO SurvivalRoll VALUES ('Detached Duty', 'Special Mission', 5);
INSERT INTO SurvivalRoll VALUES ('Detached Duty', 'War Mission', 7);
INSERT INTO SurvivalRoll VALUES ('Operations', 'Base', 3);
INSERT INTO SurvivalRoll VALUES ('Operations', 'Routine', 3);
INSERT INTO SurvivalRoll VALUES ('Operations', 'Training', 2);
INSERT INTO SurvivalRoll VALUES ('Operations', 'Mission', 4);
INSERT INTO SurvivalRoll VALUES ('Operations', 'Special Mission', 5);
INSERT INTO SurvivalRoll VALUES ('Operations', 'War Mission', 6);
INSERT INTO SurvivalRoll VALUES ('Technical Services', 'Base', 3);
INSERT INTO SurvivalRoll VALUES ('Technical Services', 'Routine', 2);
INSERT INTO SurvivalRoll VALUES ('Technical Services', 'Training', 2);
INSERT INTO SurvivalRoll VALUES ('Technical Services', 'Mission', 3);
INSERT INTO SurvivalRoll VALUES ('Technical Services', 'Special Mission', 4);
INSERT INTO SurvivalRoll VALUES ('Technical Services', 'War Mission', 6);
INSERT INTO SurvivalRoll VALUES ('Survey', 'Base', 3);
INSERT INTO SurvivalRoll VALUES ('Survey', 'Routine', 3);
INSERT INTO SurvivalRoll VALUES ('Survey', 'Training', 2);
INSERT INTO SurvivalRoll VALUES ('Survey', 'Mission', 3);
INSERT INTO SurvivalRoll VALUES ('Survey', 'Special Mission', 4);
INSERT INTO SurvivalRoll VALUES ('Survey', 'War Mission', 6);
INSERT INTO SurvivalRoll VALUES ('Exploration', 'Base', 3);
INSERT INTO SurvivalRoll VALUES ('Exploration', 'Routine', 3);
INSERT INTO SurvivalRoll VALUES ('Exploration', 'Training', 2);
INSERT INTO SurvivalRoll VALUES ('Exploration', 'Mission', 4);
INSERT INTO SurvivalRoll VALUES ('Exploration', 'Special Mission', 4);
INSERT INTO SurvivalRoll VALUES ('Exploration', 'War Mission', 7);
INSERT INTO SurvivalRoll VALUES ('Communications', 'Base', 3);
INSERT INTO SurvivalRoll VALUES ('Communications', 'Routine', 3);
INSERT INTO SurvivalRoll VALUES ('Communications', 'Training', 2);
INSERT INTO SurvivalRoll VALUES ('Communications', 'Mission', 3);
INSERT INTO SurvivalRoll VALUES ('Communications', 'Special Mission', 4);
INSERT INTO SurvivalRoll VALUES ('Communications', 'War Mission', 6);

-- Promotion: two dice plus modifier at or above Roll; only the bureaucracy promotes (field offices 0), missions and war reward most, school years least.
CREATE TABLE PromotionRoll (Office TEXT NOT NULL, Assignment TEXT NOT NULL, Roll INTEGER NOT NULL);
INSERT INTO PromotionRoll VALUES ('Administration', 'Base', 7);
INSERT INTO PromotionRoll VALUES ('Administration', 'Routine', 8);
INSERT INTO PromotionRoll VALUES ('Administration', 'Training', 10);
INSERT INTO PromotionRoll VALUES ('Administration', 'Mission', 7);
INSERT INTO PromotionRoll VALUES ('Administration', 'Special Mission', 6);
INSERT INTO PromotionRoll VALUES ('Administration', 'War Mission', 6);
INSERT INTO PromotionRoll VALUES ('Detached Duty', 'Base', 8);
INSERT INTO PromotionRoll VALUES ('Detached Duty', 'Routine', 9);
INSERT INTO PromotionRoll VALUES ('Detached Duty', 'Training', 10);
INSERT INTO PromotionRoll VALUES ('Detached Duty', 'Mission', 7);
INSERT INTO PromotionRoll VALUES ('Detached Duty', 'Special Mission', 6);
INSERT INTO PromotionRoll VALUES ('Detached Duty', 'War Mission', 5);
INSERT INTO PromotionRoll VALUES ('Operations', 'Base', 8);
INSERT INTO PromotionRoll VALUES ('Operations', 'Routine', 8);
INSERT INTO PromotionRoll VALUES ('Operations', 'Training', 10);
INSERT INTO PromotionRoll VALUES ('Operations', 'Mission', 7);
INSERT INTO PromotionRoll VALUES ('Operations', 'Special Mission', 6);
INSERT INTO PromotionRoll VALUES ('Operations', 'War Mission', 6);
INSERT INTO PromotionRoll VALUES ('Technical Services', 'Base', 8);
INSERT INTO PromotionRoll VALUES ('Technical Services', 'Routine', 8);
INSERT INTO PromotionRoll VALUES ('Technical Services', 'Training', 9);
INSERT INTO PromotionRoll VALUES ('Technical Services', 'Mission', 8);
INSERT INTO PromotionRoll VALUES ('Technical Services', 'Special Mission', 7);
INSERT INTO PromotionRoll VALUES ('Technical Services', 'War Mission', 7);
INSERT INTO PromotionRoll VALUES ('Survey', 'Base', 0);
INSERT INTO PromotionRoll VALUES ('Survey', 'Routine', 0);
INSERT INTO PromotionRoll VALUES ('Survey', 'Training', 0);
INSERT INTO PromotionRoll VALUES ('Survey', 'Mission', 0);
INSERT INTO PromotionRoll VALUES ('Survey', 'Special Mission', 0);
INSERT INTO PromotionRoll VALUES ('Survey', 'War Mission', 0);
INSERT INTO PromotionRoll VALUES ('Exploration', 'Base', 0);
INSERT INTO PromotionRoll VALUES ('Exploration', 'Routine', 0);
INSERT INTO PromotionRoll VALUES ('Exploration', 'Training', 0);
INSERT INTO PromotionRoll VALUES ('Exploration', 'Mission', 0);
INSERT INTO PromotionRoll VALUES ('Exploration', 'Special Mission', 0);
INSERT INTO PromotionRoll VALUES ('Exploration', 'War Mission', 0);
INSERT INTO PromotionRoll VALUES ('Communications', 'Base', 0);
INSERT INTO PromotionRoll VALUES ('Communications', 'Routine', 0);
INSERT INTO PromotionRoll VALUES ('Communications', 'Training', 0);
INSERT INTO PromotionRoll VALUES ('Communications', 'Mission', 0);
INSERT INTO PromotionRoll VALUES ('Communications', 'Special Mission', 0);
INSERT INTO PromotionRoll VALUES ('Communications', 'War Mission', 0);

-- Extra skill: two dice plus modifier at or above Roll (-1 always, 0 never); training years send most offices to school outright, missions teach more than routine.
CREATE TABLE SkillsRoll (Office TEXT NOT NULL, Assignment TEXT NOT NULL, Roll INTEGER NOT NULL);
INSERT INTO SkillsRoll VALUES ('Administration', 'Base', 8);
INSERT INTO SkillsRoll VALUES ('Administration', 'Routine', 9);
INSERT INTO SkillsRoll VALUES ('Administration', 'Training', 5);
INSERT INTO SkillsRoll VALUES ('Administration', 'Mission', 7);
INSERT INTO SkillsRoll VALUES ('Administration', 'Special Mission', 6);
INSERT INTO SkillsRoll VALUES ('Administration', 'War Mission', 6);
INSERT INTO SkillsRoll VALUES ('Detached Duty', 'Base', 8);
INSERT INTO SkillsRoll VALUES ('Detached Duty', 'Routine', 8);
INSERT INTO SkillsRoll VALUES ('Detached Duty', 'Training', 5);
INSERT INTO SkillsRoll VALUES ('Detached Duty', 'Mission', 6);
INSERT INTO SkillsRoll VALUES ('Detached Duty', 'Special Mission', 5);
INSERT INTO SkillsRoll VALUES ('Detached Duty', 'War Mission', 5);
INSERT INTO SkillsRoll VALUES ('Operations', 'Base', 8);
INSERT INTO SkillsRoll VALUES ('Operations', 'Routine', 8);
INSERT INTO SkillsRoll VALUES ('Operations', 'Training', -1);
INSERT INTO SkillsRoll VALUES ('Operations', 'Mission', 7);
INSERT INTO SkillsRoll VALUES ('Operations', 'Special Mission', 6);
INSERT INTO SkillsRoll VALUES ('Operations', 'War Mission', 6);
INSERT INTO SkillsRoll VALUES ('Technical Services', 'Base', 7);
INSERT INTO SkillsRoll VALUES ('Technical Services', 'Routine', 8);
INSERT INTO SkillsRoll VALUES ('Technical Services', 'Training', -1);
INSERT INTO SkillsRoll VALUES ('Technical Services', 'Mission', 7);
INSERT INTO SkillsRoll VALUES ('Technical Services', 'Special Mission', 6);
INSERT INTO SkillsRoll VALUES ('Technical Services', 'War Mission', 7);
INSERT INTO SkillsRoll VALUES ('Survey', 'Base', 8);
INSERT INTO SkillsRoll VALUES ('Survey', 'Routine', 8);
INSERT INTO SkillsRoll VALUES ('Survey', 'Training', -1);
INSERT INTO SkillsRoll VALUES ('Survey', 'Mission', 6);
INSERT INTO SkillsRoll VALUES ('Survey', 'Special Mission', 5);
INSERT INTO SkillsRoll VALUES ('Survey', 'War Mission', 6);
INSERT INTO SkillsRoll VALUES ('Exploration', 'Base', 8);
INSERT INTO SkillsRoll VALUES ('Exploration', 'Routine', 8);
INSERT INTO SkillsRoll VALUES ('Exploration', 'Training', -1);
INSERT INTO SkillsRoll VALUES ('Exploration', 'Mission', 6);
INSERT INTO SkillsRoll VALUES ('Exploration', 'Special Mission', 5);
INSERT INTO SkillsRoll VALUES ('Exploration', 'War Mission', 5);
INSERT INTO SkillsRoll VALUES ('Communications', 'Base', 8);
INSERT INTO SkillsRoll VALUES ('Communications', 'Routine', 8);
INSERT INTO SkillsRoll VALUES ('Communications', 'Training', 6);
INSERT INTO SkillsRoll VALUES ('Communications', 'Mission', 7);
INSERT INTO SkillsRoll VALUES ('Communications', 'Special Mission', 6);
INSERT INTO SkillsRoll VALUES ('Communications', 'War Mission', 6);

-- Skill tables, entries for adjusted rolls 1 to 10: the four general tables as the skill page prints them (abbreviations written out), one table per office in its own trade, and the mission table.
CREATE TABLE ZelvarSkills (Category TEXT NOT NULL, Roll INTEGER NOT NULL, Skill TEXT NOT NULL);
INSERT INTO ZelvarSkills VALUES ('Zelvar Life', 1, '+1 Str');
INSERT INTO ZelvarSkills VALUES ('Zelvar Life', 2, 'Gambling');
INSERT INTO ZelvarSkills VALUES ('Zelvar Life', 3, 'Gun Combat');
INSERT INTO ZelvarSkills VALUES ('Zelvar Life', 4, 'Carousing');
INSERT INTO ZelvarSkills VALUES ('Zelvar Life', 5, 'Gun Combat');
INSERT INTO ZelvarSkills VALUES ('Zelvar Life', 6, 'Brawling');
INSERT INTO ZelvarSkills VALUES ('Zelvar Life', 7, '+1 Edu');
INSERT INTO ZelvarSkills VALUES ('Zelvar Life', 8, '+1 Str');
INSERT INTO ZelvarSkills VALUES ('Zelvar Life', 9, '+1 End');
INSERT INTO ZelvarSkills VALUES ('Zelvar Life', 10, '+1 Dex');

INSERT INTO ZelvarSkills VALUES ('Field Service', 1, 'Jack-of-all-Trades');
INSERT INTO ZelvarSkills VALUES ('Field Service', 2, '+1 Edu');
INSERT INTO ZelvarSkills VALUES ('Field Service', 3, 'Gun Combat');
INSERT INTO ZelvarSkills VALUES ('Field Service', 4, 'Carousing');
INSERT INTO ZelvarSkills VALUES ('Field Service', 5, 'Gun Combat');
INSERT INTO ZelvarSkills VALUES ('Field Service', 6, 'Gambling');
INSERT INTO ZelvarSkills VALUES ('Field Service', 7, '+1 Edu');
INSERT INTO ZelvarSkills VALUES ('Field Service', 8, 'Jack-of-all-Trades');
INSERT INTO ZelvarSkills VALUES ('Field Service', 9, 'Streetwise');
INSERT INTO ZelvarSkills VALUES ('Field Service', 10, '+1 Int');

INSERT INTO ZelvarSkills VALUES ('Bureaucracy', 1, '+1 Int');
INSERT INTO ZelvarSkills VALUES ('Bureaucracy', 2, 'Gambling');
INSERT INTO ZelvarSkills VALUES ('Bureaucracy', 3, 'Carousing');
INSERT INTO ZelvarSkills VALUES ('Bureaucracy', 4, '+1 Edu');
INSERT INTO ZelvarSkills VALUES ('Bureaucracy', 5, 'Computer');
INSERT INTO ZelvarSkills VALUES ('Bureaucracy', 6, 'Vehicle');
INSERT INTO ZelvarSkills VALUES ('Bureaucracy', 7, '+1 Int');
INSERT INTO ZelvarSkills VALUES ('Bureaucracy', 8, '+1 Edu');
INSERT INTO ZelvarSkills VALUES ('Bureaucracy', 9, 'Streetwise');
INSERT INTO ZelvarSkills VALUES ('Bureaucracy', 10, '+1 Int');

INSERT INTO ZelvarSkills VALUES ('Admin Rank', 1, 'Administration');
INSERT INTO ZelvarSkills VALUES ('Admin Rank', 2, 'Administration');
INSERT INTO ZelvarSkills VALUES ('Admin Rank', 3, 'Computer');
INSERT INTO ZelvarSkills VALUES ('Admin Rank', 4, 'Vacc Suit');
INSERT INTO ZelvarSkills VALUES ('Admin Rank', 5, 'Gun Combat');
INSERT INTO ZelvarSkills VALUES ('Admin Rank', 6, 'Space');
INSERT INTO ZelvarSkills VALUES ('Admin Rank', 7, 'Liaison');
INSERT INTO ZelvarSkills VALUES ('Admin Rank', 8, '+1 Edu');
INSERT INTO ZelvarSkills VALUES ('Admin Rank', 9, 'Leader');
INSERT INTO ZelvarSkills VALUES ('Admin Rank', 10, '+1 Soc');

INSERT INTO ZelvarSkills VALUES ('Administration', 1, '+1 Edu');
INSERT INTO ZelvarSkills VALUES ('Administration', 2, 'Administration');
INSERT INTO ZelvarSkills VALUES ('Administration', 3, 'Computer');
INSERT INTO ZelvarSkills VALUES ('Administration', 4, 'Liaison');
INSERT INTO ZelvarSkills VALUES ('Administration', 5, 'Logistics');
INSERT INTO ZelvarSkills VALUES ('Administration', 6, 'Bribery');
INSERT INTO ZelvarSkills VALUES ('Administration', 7, 'Administration');
INSERT INTO ZelvarSkills VALUES ('Administration', 8, 'Regulations');
INSERT INTO ZelvarSkills VALUES ('Administration', 9, 'Leader');
INSERT INTO ZelvarSkills VALUES ('Administration', 10, '+1 Soc');

INSERT INTO ZelvarSkills VALUES ('Detached Duty', 1, '+1 Dex');
INSERT INTO ZelvarSkills VALUES ('Detached Duty', 2, 'Streetwise');
INSERT INTO ZelvarSkills VALUES ('Detached Duty', 3, 'Gun Combat');
INSERT INTO ZelvarSkills VALUES ('Detached Duty', 4, 'Stealth');
INSERT INTO ZelvarSkills VALUES ('Detached Duty', 5, 'Liaison');
INSERT INTO ZelvarSkills VALUES ('Detached Duty', 6, 'Vehicle');
INSERT INTO ZelvarSkills VALUES ('Detached Duty', 7, 'Investigation');
INSERT INTO ZelvarSkills VALUES ('Detached Duty', 8, 'Cryptography');
INSERT INTO ZelvarSkills VALUES ('Detached Duty', 9, 'Linguistics');
INSERT INTO ZelvarSkills VALUES ('Detached Duty', 10, '+1 Int');

INSERT INTO ZelvarSkills VALUES ('Operations', 1, '+1 End');
INSERT INTO ZelvarSkills VALUES ('Operations', 2, 'Vacc Suit');
INSERT INTO ZelvarSkills VALUES ('Operations', 3, 'Space');
INSERT INTO ZelvarSkills VALUES ('Operations', 4, 'Logistics');
INSERT INTO ZelvarSkills VALUES ('Operations', 5, 'Gunnery');
INSERT INTO ZelvarSkills VALUES ('Operations', 6, 'Astrogation');
INSERT INTO ZelvarSkills VALUES ('Operations', 7, 'Leader');
INSERT INTO ZelvarSkills VALUES ('Operations', 8, 'Tactics');
INSERT INTO ZelvarSkills VALUES ('Operations', 9, 'Engineering');
INSERT INTO ZelvarSkills VALUES ('Operations', 10, '+1 Edu');

INSERT INTO ZelvarSkills VALUES ('Technical Services', 1, '+1 Int');
INSERT INTO ZelvarSkills VALUES ('Technical Services', 2, 'Mechanics');
INSERT INTO ZelvarSkills VALUES ('Technical Services', 3, 'Electronics');
INSERT INTO ZelvarSkills VALUES ('Technical Services', 4, 'Computer');
INSERT INTO ZelvarSkills VALUES ('Technical Services', 5, 'Engineering');
INSERT INTO ZelvarSkills VALUES ('Technical Services', 6, 'Sensors');
INSERT INTO ZelvarSkills VALUES ('Technical Services', 7, 'Medic');
INSERT INTO ZelvarSkills VALUES ('Technical Services', 8, 'Robotics');
INSERT INTO ZelvarSkills VALUES ('Technical Services', 9, 'Computer');
INSERT INTO ZelvarSkills VALUES ('Technical Services', 10, '+1 Edu');

INSERT INTO ZelvarSkills VALUES ('Survey', 1, '+1 End');
INSERT INTO ZelvarSkills VALUES ('Survey', 2, 'Survival');
INSERT INTO ZelvarSkills VALUES ('Survey', 3, 'Vehicle');
INSERT INTO ZelvarSkills VALUES ('Survey', 4, 'Cartography');
INSERT INTO ZelvarSkills VALUES ('Survey', 5, 'Sensors');
INSERT INTO ZelvarSkills VALUES ('Survey', 6, 'Planetology');
INSERT INTO ZelvarSkills VALUES ('Survey', 7, 'Recon');
INSERT INTO ZelvarSkills VALUES ('Survey', 8, 'Astrogation');
INSERT INTO ZelvarSkills VALUES ('Survey', 9, 'Xenology');
INSERT INTO ZelvarSkills VALUES ('Survey', 10, '+1 Int');

INSERT INTO ZelvarSkills VALUES ('Exploration', 1, '+1 Str');
INSERT INTO ZelvarSkills VALUES ('Exploration', 2, 'Vacc Suit');
INSERT INTO ZelvarSkills VALUES ('Exploration', 3, 'Gun Combat');
INSERT INTO ZelvarSkills VALUES ('Exploration', 4, 'Survival');
INSERT INTO ZelvarSkills VALUES ('Exploration', 5, 'Space');
INSERT INTO ZelvarSkills VALUES ('Exploration', 6, 'Pilot');
INSERT INTO ZelvarSkills VALUES ('Exploration', 7, 'Recon');
INSERT INTO ZelvarSkills VALUES ('Exploration', 8, 'Medic');
INSERT INTO ZelvarSkills VALUES ('Exploration', 9, 'Xenology');
INSERT INTO ZelvarSkills VALUES ('Exploration', 10, '+1 End');

INSERT INTO ZelvarSkills VALUES ('Communications', 1, '+1 Dex');
INSERT INTO ZelvarSkills VALUES ('Communications', 2, 'Signals');
INSERT INTO ZelvarSkills VALUES ('Communications', 3, 'Electronics');
INSERT INTO ZelvarSkills VALUES ('Communications', 4, 'Space');
INSERT INTO ZelvarSkills VALUES ('Communications', 5, 'Pilot');
INSERT INTO ZelvarSkills VALUES ('Communications', 6, 'Computer');
INSERT INTO ZelvarSkills VALUES ('Communications', 7, 'Cryptography');
INSERT INTO ZelvarSkills VALUES ('Communications', 8, 'Astrogation');
INSERT INTO ZelvarSkills VALUES ('Communications', 9, 'Linguistics');
INSERT INTO ZelvarSkills VALUES ('Communications', 10, '+1 Edu');

-- 'Vehicle' here is taken literally as a skill: the mission table offers no vehicle choice.
INSERT INTO ZelvarSkills VALUES ('Mission', 1, '+1 End');
INSERT INTO ZelvarSkills VALUES ('Mission', 2, 'Gun Combat');
INSERT INTO ZelvarSkills VALUES ('Mission', 3, 'Vacc Suit');
INSERT INTO ZelvarSkills VALUES ('Mission', 4, 'Vehicle');
INSERT INTO ZelvarSkills VALUES ('Mission', 5, 'Survival');
INSERT INTO ZelvarSkills VALUES ('Mission', 6, 'Space');
INSERT INTO ZelvarSkills VALUES ('Mission', 7, 'Tactics');
INSERT INTO ZelvarSkills VALUES ('Mission', 8, 'Recon');
INSERT INTO ZelvarSkills VALUES ('Mission', 9, 'Leader');
INSERT INTO ZelvarSkills VALUES ('Mission', 10, '+1 Int');

-- School sent to in a training year, one die per office; each office favours schools of its trade, and every office has real schools besides the administrator commission.
CREATE TABLE SchoolAssignment (Office TEXT NOT NULL, Roll INTEGER NOT NULL, School TEXT NOT NULL);
INSERT INTO SchoolAssignment VALUES ('Administration', 1, 'Administrator');
INSERT INTO SchoolAssignment VALUES ('Administration', 2, 'Administrator');
INSERT INTO SchoolAssignment VALUES ('Administration', 3, 'Specialist');
INSERT INTO SchoolAssignment VALUES ('Administration', 4, 'Technical');
INSERT INTO SchoolAssignment VALUES ('Administration', 5, 'Intelligence');
INSERT INTO SchoolAssignment VALUES ('Administration', 6, 'Contact');
INSERT INTO SchoolAssignment VALUES ('Detached Duty', 1, 'Intelligence');
INSERT INTO SchoolAssignment VALUES ('Detached Duty', 2, 'Intelligence');
INSERT INTO SchoolAssignment VALUES ('Detached Duty', 3, 'Contact');
INSERT INTO SchoolAssignment VALUES ('Detached Duty', 4, 'Field Training');
INSERT INTO SchoolAssignment VALUES ('Detached Duty', 5, 'Specialist');
INSERT INTO SchoolAssignment VALUES ('Detached Duty', 6, 'Administrator');
INSERT INTO SchoolAssignment VALUES ('Operations', 1, 'Ship');
INSERT INTO SchoolAssignment VALUES ('Operations', 2, 'Ship');
INSERT INTO SchoolAssignment VALUES ('Operations', 3, 'Technical');
INSERT INTO SchoolAssignment VALUES ('Operations', 4, 'Field Training');
INSERT INTO SchoolAssignment VALUES ('Operations', 5, 'Specialist');
INSERT INTO SchoolAssignment VALUES ('Operations', 6, 'Administrator');
INSERT INTO SchoolAssignment VALUES ('Technical Services', 1, 'Technical');
INSERT INTO SchoolAssignment VALUES ('Technical Services', 2, 'Technical');
INSERT INTO SchoolAssignment VALUES ('Technical Services', 3, 'Specialist');
INSERT INTO SchoolAssignment VALUES ('Technical Services', 4, 'Ship');
INSERT INTO SchoolAssignment VALUES ('Technical Services', 5, 'Field Training');
INSERT INTO SchoolAssignment VALUES ('Technical Services', 6, 'Administrator');
INSERT INTO SchoolAssignment VALUES ('Survey', 1, 'Field Training');
INSERT INTO SchoolAssignment VALUES ('Survey', 2, 'Field Training');
INSERT INTO SchoolAssignment VALUES ('Survey', 3, 'Ship');
INSERT INTO SchoolAssignment VALUES ('Survey', 4, 'Technical');
INSERT INTO SchoolAssignment VALUES ('Survey', 5, 'Specialist');
INSERT INTO SchoolAssignment VALUES ('Survey', 6, 'Administrator');
INSERT INTO SchoolAssignment VALUES ('Exploration', 1, 'Field Training');
INSERT INTO SchoolAssignment VALUES ('Exploration', 2, 'Ship');
INSERT INTO SchoolAssignment VALUES ('Exploration', 3, 'Contact');
INSERT INTO SchoolAssignment VALUES ('Exploration', 4, 'Contact');
INSERT INTO SchoolAssignment VALUES ('Exploration', 5, 'Specialist');
INSERT INTO SchoolAssignment VALUES ('Exploration', 6, 'Administrator');
INSERT INTO SchoolAssignment VALUES ('Communications', 1, 'Ship');
INSERT INTO SchoolAssignment VALUES ('Communications', 2, 'Technical');
INSERT INTO SchoolAssignment VALUES ('Communications', 3, 'Technical');
INSERT INTO SchoolAssignment VALUES ('Communications', 4, 'Intelligence');
INSERT INTO SchoolAssignment VALUES ('Communications', 5, 'Specialist');
INSERT INTO SchoolAssignment VALUES ('Communications', 6, 'Administrator');

-- Skills each school teaches, one die; every school also offers a characteristic gain or a broad skill so no roll is wasted.
CREATE TABLE Schools (School TEXT NOT NULL, Roll INTEGER NOT NULL, Skill TEXT NOT NULL);
INSERT INTO Schools VALUES ('Ship', 1, 'Space');
INSERT INTO Schools VALUES ('Ship', 2, 'Vacc Suit');
INSERT INTO Schools VALUES ('Ship', 3, 'Astrogation');
INSERT INTO Schools VALUES ('Ship', 4, 'Engineering');
INSERT INTO Schools VALUES ('Ship', 5, 'Gunnery');
INSERT INTO Schools VALUES ('Ship', 6, 'Pilot');
INSERT INTO Schools VALUES ('Intelligence', 1, 'Streetwise');
INSERT INTO Schools VALUES ('Intelligence', 2, 'Cryptography');
INSERT INTO Schools VALUES ('Intelligence', 3, 'Stealth');
INSERT INTO Schools VALUES ('Intelligence', 4, 'Gun Combat');
INSERT INTO Schools VALUES ('Intelligence', 5, 'Investigation');
INSERT INTO Schools VALUES ('Intelligence', 6, '+1 Int');
INSERT INTO Schools VALUES ('Contact', 1, 'Liaison');
INSERT INTO Schools VALUES ('Contact', 2, 'Linguistics');
INSERT INTO Schools VALUES ('Contact', 3, 'Xenology');
INSERT INTO Schools VALUES ('Contact', 4, 'Carousing');
INSERT INTO Schools VALUES ('Contact', 5, 'Survival');
INSERT INTO Schools VALUES ('Contact', 6, '+1 Soc');
INSERT INTO Schools VALUES ('Technical', 1, 'Computer');
INSERT INTO Schools VALUES ('Technical', 2, 'Electronics');
INSERT INTO Schools VALUES ('Technical', 3, 'Mechanics');
INSERT INTO Schools VALUES ('Technical', 4, 'Robotics');
INSERT INTO Schools VALUES ('Technical', 5, 'Sensors');
INSERT INTO Schools VALUES ('Technical', 6, '+1 Edu');
INSERT INTO Schools VALUES ('Specialist', 1, 'Medic');
INSERT INTO Schools VALUES ('Specialist', 2, 'Demolitions');
INSERT INTO Schools VALUES ('Specialist', 3, 'Instruction');
INSERT INTO Schools VALUES ('Specialist', 4, 'Cartography');
INSERT INTO Schools VALUES ('Specialist', 5, 'Regulations');
INSERT INTO Schools VALUES ('Specialist', 6, 'Jack-of-all-Trades');
INSERT INTO Schools VALUES ('Field Training', 1, 'Survival');
INSERT INTO Schools VALUES ('Field Training', 2, 'Vehicle');
INSERT INTO Schools VALUES ('Field Training', 3, 'Gun Combat');
INSERT INTO Schools VALUES ('Field Training', 4, 'Recon');
INSERT INTO Schools VALUES ('Field Training', 5, 'Brawling');
INSERT INTO Schools VALUES ('Field Training', 6, '+1 End');

-- Material benefits, one die, exactly as the mustering-out page prints them; acted on by their exact text.
CREATE TABLE Material (Roll INTEGER NOT NULL, Benefit TEXT NOT NULL);
INSERT INTO Material VALUES (1, 'Low Passage');
INSERT INTO Material VALUES (2, '+2 Int');
INSERT INTO Material VALUES (3, '+2 Edu');
INSERT INTO Material VALUES (4, 'Blade');
INSERT INTO Material VALUES (5, 'Gun');
INSERT INTO Material VALUES (6, 'Zelvar Ship');

-- Cash benefits in credits, one die (plus one with Gambling, hence row 7), exactly as the mustering-out page prints them.
CREATE TABLE Cash (Roll INTEGER NOT NULL, Benefit INTEGER NOT NULL);
INSERT INTO Cash VALUES (1, 20000);
INSERT INTO Cash VALUES (2, 20000);
INSERT INTO Cash VALUES (3, 30000);
INSERT INTO Cash VALUES (4, 30000);
INSERT INTO Cash VALUES (5, 50000);
INSERT INTO Cash VALUES (6, 50000);
INSERT INTO Cash VALUES (7, 50000);

-- What the blade choice shows for each blade; one row per Blade Combat skill, same name.
CREATE TABLE Blades (Blade TEXT NOT NULL, Description TEXT NOT NULL);
INSERT INTO Blades VALUES ('Boarding Cutlass', 'Heavy single-edged blade with a basket guard. Short enough to swing in a ship corridor.');
INSERT INTO Blades VALUES ('Ceremonial Sabre', 'Curved dress sabre of the service, worn at reviews. Light, fast and properly sharpened.');
INSERT INTO Blades VALUES ('Combat Knife', 'Twenty-centimetre fighting knife with a sawback. Tool, weapon and tent peg in one.');
INSERT INTO Blades VALUES ('Survey Machete', 'Broad brush-cutting blade issued to ground teams. Clears growth; deters wildlife.');
INSERT INTO Blades VALUES ('Vibro Blade', 'Powered short sword whose edge vibrates ultrasonically. Needs a charge cell; cuts armour cloth.');

-- What the gun choice shows for each gun; one row per Gun Combat skill, same name.
CREATE TABLE Guns (Gun TEXT NOT NULL, Description TEXT NOT NULL);
INSERT INTO Guns VALUES ('Gauss Rifle', 'Magnetic rifle firing steel darts at very high speed. Accurate to a kilometre; needs a power pack.');
INSERT INTO Guns VALUES ('Laser Carbine', 'Short beam weapon with a backpack cell. Silent, no recoil, no ammunition to carry.');
INSERT INTO Guns VALUES ('Needle Pistol', 'Compact flechette pistol. Quiet and safe near hull plating, weak against armour.');
INSERT INTO Guns VALUES ('Scattergun', 'Pump-action smooth bore firing shot or gel rounds. Forgiving at close range.');
INSERT INTO Guns VALUES ('Slug Pistol', 'Plain chemical-propellant handgun with a ten-round magazine. Ammunition sold everywhere.');
INSERT INTO Guns VALUES ('Slug Rifle', 'Bolt-action rifle firing solid rounds. Survives mud, frost and neglect.');

COMMIT;
